#pragma once
// What the simulated screen shows, and the hooks through which whoever looks
// at it (snapshots, a window) is told when to look.

#include <cstdint>
#include <vector>

// The visible screen as 8-bit RGB, row after row: 640 x 480 in mode 18,
// found from the display start, line width and panning, coloured through
// the attribute palette and the DAC; text modes drawn with the character font.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes
};
ScreenImage pc_render_screen();

// The moments at which the screen is shown.
enum class ScreenEvent {
    key_wait,    // the program waits for a key
    page_clear,  // the page is about to be cleared
    mode_leave,  // the display is about to leave a graphics mode
    mode_set,    // a mode has just been set: the fresh screen holds nothing drawn
    busy,        // the program draws or watches the clock: only a presenter
                 // that follows the drawing is told, as often as it likes
};

// What the user did at the presenter, as far as the model has to know.
enum class PresenterEvent {
    none,
    key,    // a keystroke went into the queue
    close,  // the user closed the presenter: the run is broken off
};

// Of two reports, the one that matters more: a close outweighs a key, a key
// nothing.
inline PresenterEvent stronger(PresenterEvent a, PresenterEvent b) {
    if (a == PresenterEvent::close || b == PresenterEvent::close) return PresenterEvent::close;
    return a == PresenterEvent::key ? a : b;
}

// The model reaches its presenters only through these hooks, filled in at
// start; empty hooks are a headless PC. Keys typed at a presenter go into
// the keystroke queue through pc_queue_key.
struct PresenterHooks {
    // Hands the screen over at a moment worth showing.
    PresenterEvent (*show_screen)(ScreenEvent event) = nullptr;
    // Handles what the user did, without waiting.
    PresenterEvent (*take_events)() = nullptr;
    // Waits until the user types a key (key) or closes (close).
    PresenterEvent (*wait_for_key)() = nullptr;
    // A presenter follows the program as it draws (the window), so that
    // ScreenEvent::busy is worth sending. Display memory is reached on every
    // pixel, so the busy note is kept to one test of this flag.
    bool follows_drawing = false;
};
extern PresenterHooks presenter_hooks;

// Shows the screen through the hooks; a close reported back breaks off the
// run (dos_break).
void pc_show_screen(ScreenEvent event);
inline void pc_note_busy() {
    if (presenter_hooks.follows_drawing) pc_show_screen(ScreenEvent::busy);
}
// What the presenter reported: a close breaks off the run.
void pc_handle_presenter_event(PresenterEvent event);

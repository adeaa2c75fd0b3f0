#pragma once
// Showing the simulated screen: presenters that see what a user would see.

#include <cstdint>
#include <vector>

// The moments at which the screen is shown.
enum class ScreenEvent {
    key_wait,    // the program waits for a key
    page_clear,  // the page is about to be cleared
    mode_leave,  // the display is about to leave a graphics mode
    mode_set,    // a mode has just been set: the fresh screen holds nothing drawn
    busy,        // the program draws or watches the clock: only a window
                 // follows it, and no more often than the display refreshes
};

// Hands the visible screen to the presenters chosen at start. Headless (no
// presenter) it costs nothing.
void pc_show_screen(ScreenEvent event);

// True while a presenter follows the program as it draws (the window). Display
// memory is reached on every pixel, so the busy note is kept to one test of
// this flag when nobody watches.
extern bool pc_drawing_watched;
inline void pc_note_busy() {
    if (pc_drawing_watched) pc_show_screen(ScreenEvent::busy);
}

// The visible screen as 8-bit RGB, row after row: 640 x 480 in mode 18,
// found from the display start, line width and panning, coloured through
// the attribute palette and the DAC; text modes drawn with the character font.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes
};
ScreenImage pc_render_screen();

// Snapshots: every shown screen that differs from the last one written goes
// to dir/screen-01.png, screen-02.png, ... An empty or null dir turns them off.
void pc_set_snapshot_directory(const char* dir);

// The window: the screen in a desktop window, which also takes the keys
// typed into it. False, after one line on standard error, when no display
// can be opened; the run then goes on without it.
bool pc_open_window();
void pc_close_window();

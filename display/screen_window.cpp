// The window presenter: the one file that knows SDL.

#include "display/screen_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "display/screen_frame.h"
#include "display/shared_library.h"
#include "display/x11_watch.h"
#include "pc/keyboard.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int screen_width = 640, screen_height = 480;
constexpr int assumed_refresh_rate = 60;  // when the display does not tell its own

// SDL is loaded when a window is asked for instead of being linked: a run
// without one starts as fast as before and loads none of the desktop's
// libraries.
struct SdlLibrary {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
    decltype(&SDL_GetCurrentDisplayMode) GetCurrentDisplayMode = nullptr;
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_GetWindowSurface) GetWindowSurface = nullptr;
    decltype(&SDL_UpdateWindowSurface) UpdateWindowSurface = nullptr;
    decltype(&SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom = nullptr;
    decltype(&SDL_UpperBlit) UpperBlit = nullptr;  // what SDL_BlitSurface stands for
    decltype(&SDL_FreeSurface) FreeSurface = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_GetWindowWMInfo) GetWindowWMInfo = nullptr;
    decltype(&SDL_SetWindowTitle) SetWindowTitle = nullptr;
};
SdlLibrary sdl;

// Null when loaded, else why not.
const char* load_sdl() {
    if (sdl.Init) return nullptr;
    constexpr const char* name = "libSDL2-2.0.so.0";
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) return ::dlerror();
    SdlLibrary found;
    if (find_symbol(library, "SDL_SetHint", found.SetHint) &&
        find_symbol(library, "SDL_Init", found.Init) &&
        find_symbol(library, "SDL_Quit", found.Quit) &&
        find_symbol(library, "SDL_GetError", found.GetError) &&
        find_symbol(library, "SDL_GetDisplayUsableBounds", found.GetDisplayUsableBounds) &&
        find_symbol(library, "SDL_GetCurrentDisplayMode", found.GetCurrentDisplayMode) &&
        find_symbol(library, "SDL_CreateWindow", found.CreateWindow) &&
        find_symbol(library, "SDL_DestroyWindow", found.DestroyWindow) &&
        find_symbol(library, "SDL_GetWindowSurface", found.GetWindowSurface) &&
        find_symbol(library, "SDL_UpdateWindowSurface", found.UpdateWindowSurface) &&
        find_symbol(library, "SDL_CreateRGBSurfaceWithFormatFrom",
                    found.CreateRGBSurfaceWithFormatFrom) &&
        find_symbol(library, "SDL_UpperBlit", found.UpperBlit) &&
        find_symbol(library, "SDL_FreeSurface", found.FreeSurface) &&
        find_symbol(library, "SDL_PollEvent", found.PollEvent) &&
        find_symbol(library, "SDL_GetWindowWMInfo", found.GetWindowWMInfo) &&
        find_symbol(library, "SDL_SetWindowTitle", found.SetWindowTitle)) {
        sdl = found;
        return nullptr;
    }
    ::dlclose(library);
    return "libSDL2-2.0.so.0 is too old";
}

struct WindowState {
    SDL_Window* window = nullptr;
    Clock::duration frame_period{};
    Clock::time_point next_frame{};  // a busy program is not followed before then
    ScreenImage shown;               // the screen the window shows
    ScreenImage last_graphics;       // the last graphics screen, as the display left it
    bool closed = false;             // by the user or the desktop
    bool lost = false;               // destroyed by the desktop: nothing of it is left to free
    void* x_display = nullptr;       // the X window behind it, when there is one
    unsigned long x_window = 0;
};
WindowState window_state;

// The shown screen, fitted into the window as it is now: the window manager
// may have made it another size than asked for.
void draw_frame() {
    SDL_Surface* target = sdl.GetWindowSurface(window_state.window);
    if (!target) return;
    std::vector<uint32_t> frame = frame_for_window(window_state.shown, target->w, target->h);
    SDL_Surface* source = sdl.CreateRGBSurfaceWithFormatFrom(frame.data(), target->w, target->h, 32,
                                                             target->w * 4, SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    sdl.UpperBlit(source, nullptr, target, nullptr);
    sdl.FreeSurface(source);
    sdl.UpdateWindowSurface(window_state.window);
}

void show_current_screen() {
    ScreenImage image = pc_render_screen();
    const ScreenImage& shown = window_state.shown;
    if (image.width == shown.width && image.height == shown.height && image.rgb == shown.rgb)
        return;
    window_state.shown = std::move(image);
    draw_frame();
}

// A BIOS keystroke: the character in the low byte, the key's number in the
// high one. The number is SDL's (the key's USB usage) rather than the PC's
// scan code: nothing looks at it, and different keys still give different
// words. Shift, Ctrl, Alt and the lock keys alone are no keystrokes, as on
// the PC.
bool is_keystroke(SDL_Scancode code) {
    return !(code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) &&
           code != SDL_SCANCODE_CAPSLOCK && code != SDL_SCANCODE_NUMLOCKCLEAR &&
           code != SDL_SCANCODE_SCROLLLOCK && code != SDL_SCANCODE_MODE;
}

uint16_t keystroke_word(const SDL_Keysym& key) {
    int character = key.sym > 0 && key.sym < 128 ? key.sym : 0;
    bool capitals = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
    if (capitals && character >= 'a' && character <= 'z') character += 'A' - 'a';
    return static_cast<uint16_t>((key.scancode & 0xFF) << 8 | character);
}

PresenterEvent closed() {
    window_state.closed = true;
    return PresenterEvent::close;
}

// A window the desktop destroyed counts as closed.
bool window_gone() {
    if (!window_state.lost && x11_window_gone(window_state.x_display, window_state.x_window))
        window_state.lost = true;
    return window_state.closed || window_state.lost;
}

PresenterEvent handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return closed();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return closed();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                draw_frame();
            return PresenterEvent::none;
        case SDL_KEYDOWN:
            if (!is_keystroke(event.key.keysym.scancode)) return PresenterEvent::none;
            pc_queue_key(keystroke_word(event.key.keysym));
            return PresenterEvent::key;
        default: return PresenterEvent::none;
    }
}

int refresh_rate() {
    SDL_DisplayMode mode;
    if (sdl.GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return assumed_refresh_rate;
}

// The largest whole multiple of the mode-18 screen that the desktop has room for.
int desktop_scale() {
    SDL_Rect desktop;
    if (sdl.GetDisplayUsableBounds(0, &desktop) != 0) return 1;
    return whole_scale(desktop.w, desktop.h, screen_width, screen_height);
}

bool report_no_window(const char* reason) {
    x11_let_go_of_display();
    std::fprintf(stderr, "%s: %s; running headless\n", program_invocation_short_name, reason);
    if (sdl.Quit) sdl.Quit();
    return false;
}

// The X window behind an SDL window, so that its loss can be found out.
void find_x_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdl.GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    window_state.x_display = info.info.x11.display;
    window_state.x_window = info.info.x11.window;
    x11_note_errors();
}

// The desktop's kind of display, unless the user chose one for SDL: left to
// itself, SDL would settle for an offscreen window nobody sees.
const char* desktop_video_driver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return chosen;
    if (std::getenv("DISPLAY")) return "x11";
    if (std::getenv("WAYLAND_DISPLAY")) return "wayland";
    return nullptr;
}

}  // namespace

bool window_open() {
    if (window_state.window) return true;
    const char* driver = desktop_video_driver();
    if (!driver)
        return report_no_window("cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set");
    const char* x_display = std::getenv("DISPLAY");
    if (std::strcmp(driver, "x11") == 0 && !x11_hold_display(x_display)) {
        const std::string reason =
            std::string("cannot open display ") + (x_display ? x_display : "");
        return report_no_window(reason.c_str());
    }
    if (const char* missing = load_sdl())
        return report_no_window((std::string("cannot open a window: ") + missing).c_str());
    // Ctrl+C stops the run as it does without a window, instead of waiting
    // for the window's events to be read.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's pixels are copied as they are; a renderer would only
    // bring a graphics driver and its threads along.
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl.SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (sdl.Init(SDL_INIT_VIDEO) != 0)
        return report_no_window((std::string("cannot open a window: ") + sdl.GetError()).c_str());
    // SDL holds connections of its own now.
    x11_let_go_of_display();
    int scale = desktop_scale();
    SDL_Window* window =
        sdl.CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                         SDL_WINDOWPOS_CENTERED, screen_width * scale, screen_height * scale, 0);
    if (!window)
        return report_no_window((std::string("cannot open a window: ") + sdl.GetError()).c_str());
    window_state = WindowState{};
    window_state.window = window;
    find_x_window(window);
    window_state.frame_period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds{1}) / refresh_rate();
    static bool close_registered = false;
    if (!close_registered) close_registered = std::atexit(window_close) == 0;
    draw_frame();
    return true;
}

void window_close() {
    if (!window_state.window) return;
    // SDL would ask the X server about a window that is no longer there,
    // and Xlib end the process over the answer; the process's end frees it.
    if (window_state.lost) {
        window_state = WindowState{};
        return;
    }
    sdl.DestroyWindow(window_state.window);
    window_state = WindowState{};
    sdl.Quit();
}

PresenterEvent window_show(ScreenEvent event) {
    if (!window_state.window) return PresenterEvent::none;
    if (event == ScreenEvent::busy && Clock::now() < window_state.next_frame)
        return PresenterEvent::none;
    PresenterEvent taken = window_take_events();
    show_current_screen();
    // The next frame is due a display period after this one is done, not
    // after it began: where drawing a frame takes longer than a period (a
    // slow machine, a sanitizer build), the program still gets on between
    // frames instead of drawing nothing but frames.
    window_state.next_frame = Clock::now() + window_state.frame_period;
    if (event == ScreenEvent::mode_leave) window_state.last_graphics = window_state.shown;
    return taken;
}

PresenterEvent window_take_events() {
    PresenterEvent taken = PresenterEvent::none;
    if (!window_state.window) return taken;
    SDL_Event event;
    while (sdl.PollEvent(&event)) taken = stronger(taken, handle_event(event));
    if (window_gone()) return closed();
    return taken;
}

PresenterEvent window_wait_for_key() {
    if (!window_state.window) return PresenterEvent::none;
    // Polled rather than waited for: while SDL waits, an event that comes
    // in makes it wake itself with one it sends to the window over its
    // second X connection; when the window is gone by the time the server
    // reads that, the error comes back at SDL_Quit, after SDL has put back
    // Xlib's handler, which ends the process with status 1. A window
    // destroyed from outside sends nothing: it is looked for now and then.
    constexpr auto poll_period = std::chrono::milliseconds{10};
    constexpr int polls_between_looks = 25;
    for (int poll = 1;; ++poll) {
        SDL_Event event;
        while (sdl.PollEvent(&event)) {
            PresenterEvent taken = handle_event(event);
            if (taken != PresenterEvent::none) return taken;
        }
        if (poll % polls_between_looks == 0 && window_gone()) return closed();
        std::this_thread::sleep_for(poll_period);
    }
}

void window_hold_last_screen() {
    if (!window_state.window || window_state.closed || window_state.last_graphics.width == 0)
        return;
    const std::string title =
        std::string(program_invocation_short_name) + ": done, press a key or close the window";
    window_state.shown = window_state.last_graphics;
    draw_frame();
    // The title comes after the picture, so that whoever sees it sees the
    // picture too.
    sdl.SetWindowTitle(window_state.window, title.c_str());
    window_wait_for_key();
}

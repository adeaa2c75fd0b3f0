#include "display/x11_watch.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "display/shared_library.h"

namespace {

using namespace std::chrono_literals;

struct XlibLibrary {
    decltype(&XOpenDisplay) OpenDisplay = nullptr;
    decltype(&XCloseDisplay) CloseDisplay = nullptr;
    decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&XGetWindowAttributes) GetWindowAttributes = nullptr;
};
XlibLibrary xlib;

bool load_xlib() {
    if (xlib.OpenDisplay) return true;
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    XlibLibrary found;
    if (find_symbol(library, "XOpenDisplay", found.OpenDisplay) &&
        find_symbol(library, "XCloseDisplay", found.CloseDisplay) &&
        find_symbol(library, "XSetErrorHandler", found.SetErrorHandler) &&
        find_symbol(library, "XGetWindowAttributes", found.GetWindowAttributes)) {
        xlib = found;
        return true;
    }
    ::dlclose(library);
    return false;
}

// An error about the window is found out by asking for it again.
int ignore_error(Display*, XErrorEvent*) { return 0; }

Display* held_display = nullptr;

}  // namespace

// Without Xlib there is nothing to ask: SDL will say what is wrong.
bool x11_hold_display(const char* name) {
    if (!load_xlib()) return true;
    x11_let_go_of_display();
    constexpr int attempts = 10;
    for (int attempt = 1; !held_display && attempt <= attempts; ++attempt) {
        held_display = xlib.OpenDisplay(name);
        if (!held_display && attempt < attempts) std::this_thread::sleep_for(50ms);
    }
    return held_display != nullptr;
}

void x11_let_go_of_display() {
    if (held_display) xlib.CloseDisplay(held_display);
    held_display = nullptr;
}

void x11_note_errors() {
    if (load_xlib()) xlib.SetErrorHandler(ignore_error);
}

bool x11_window_gone(void* display, unsigned long window) {
    if (!xlib.GetWindowAttributes || !display) return false;
    XWindowAttributes attributes;
    return xlib.GetWindowAttributes(static_cast<Display*>(display), window, &attributes) == 0;
}

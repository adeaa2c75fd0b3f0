#include "display/x11_watch.h"

#include <X11/Xlib.h>

#include "display/shared_library.h"

namespace {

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

}  // namespace

// Without Xlib there is nothing to ask: SDL will say what is wrong.
bool x11_display_reachable(const char* name) {
    if (!load_xlib()) return true;
    Display* display = xlib.OpenDisplay(name);
    if (!display) return false;
    xlib.CloseDisplay(display);
    return true;
}

void x11_note_errors() {
    if (load_xlib()) xlib.SetErrorHandler(ignore_error);
}

bool x11_window_gone(void* display, unsigned long window) {
    if (!xlib.GetWindowAttributes || !display) return false;
    XWindowAttributes attributes;
    return xlib.GetWindowAttributes(static_cast<Display*>(display), window, &attributes) == 0;
}

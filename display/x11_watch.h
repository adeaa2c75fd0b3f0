#pragma once
// What the window needs of Xlib itself, loaded at run time like SDL: which
// display can't be reached, and whether the window still exists. Xlib ends
// the process on an error it has no handler for, such as a request for a
// window the desktop has destroyed; these handle them instead.

// False when the X display of that name can't be opened.
bool x11_display_reachable(const char* name);

// From now on Xlib's errors are ignored instead of ending the process.
void x11_note_errors();

// True when the X window (an SDL window's display and window id) is gone,
// destroyed from outside.
bool x11_window_gone(void* display, unsigned long window);

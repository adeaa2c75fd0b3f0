#pragma once
// What the window needs of Xlib itself, loaded at run time like SDL: which
// display can't be reached, a hold on the server while SDL connects, and
// whether the window still exists. Xlib ends
// the process on an error it has no handler for, such as a request for a
// window the desktop has destroyed; these handle them instead.

// Opens a connection to the X display of that name and holds it until
// x11_let_go_of_display: an X server resets (or, with -terminate, ends)
// when its last client leaves, and a client that connects meanwhile is
// turned away, so the window's own connections are made while this one is
// open. A server in such a reset is tried again for a moment. False when
// the display can't be opened.
bool x11_hold_display(const char* name);
void x11_let_go_of_display();

// From now on Xlib's errors are ignored instead of ending the process.
void x11_note_errors();

// True when the X window (an SDL window's display and window id) is gone,
// destroyed from outside.
bool x11_window_gone(void* display, unsigned long window);

#pragma once
// The screen in a desktop window, and the keys typed into it. Without an
// open window every operation here returns at once.

#include "screen.h"

// Opens a window a whole multiple of 640 x 480 in size, as large as fits the
// desktop. False, after one line on standard error, when there is no
// display to open it on.
bool window_open();
void window_close();

// Redraws the window with the visible screen when that has changed; a busy
// program is followed no more often than the display refreshes.
void window_show(ScreenEvent event);

// Handles what happened to the window without waiting: keys typed into it
// join the keystroke queue, and closing it ends the run with "Cancelled."
// and exit status 1, through the run-time's exit, so that the output file
// in the making is removed.
void window_take_events();

// Waits for the user until a key typed into the window is queued: true.
// False at once without a window, where nobody can type.
bool window_wait_for_key();

#pragma once
// The screen in a desktop window, and the keys typed into it. Without an
// open window every operation here returns at once.

#include "pc/screen.h"

// Opens a window a whole multiple of 640 x 480 in size, as large as fits the
// desktop. False, after one line on standard error, when there is no
// display to open it on.
bool window_open();
void window_close();

// Redraws the window with the visible screen when that has changed; a busy
// program is followed no more often than the display refreshes. What the
// user did meanwhile is taken as by window_take_events.
PresenterEvent window_show(ScreenEvent event);

// Handles what happened to the window without waiting: keys typed into it
// join the keystroke queue (key), and closing it is reported (close); what
// the run does about that is not the window's business.
PresenterEvent window_take_events();

// Waits for the user until a key typed into the window is queued (key) or
// the window is closed (close). none at once without a window, where nobody
// can type.
PresenterEvent window_wait_for_key();

// When the run has ended: the window shows the last graphics screen, with a
// title that says so, until a key is typed or the window is closed, so that
// the run's work can be looked at. Returns at once without a window, after
// the user closed it, or when no graphics screen was shown.
void window_hold_last_screen();

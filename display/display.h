#pragma once
// The presenters of the simulated screen: snapshots as PNG files and a
// desktop window, each switched on by itself. Switching one on or off fills
// the PC's presenter hooks; with none on the PC runs headless.

// Snapshots: every shown screen that differs from the last one written goes
// to dir/screen-01.png, screen-02.png, ... An empty or null dir turns them off.
void display_set_snapshot_directory(const char* dir);

// The window: the screen in a desktop window, which also takes the keys
// typed into it, with the PC's clock in real time so that pauses last as
// long as they say. False, after one line on standard error, when no display
// can be opened; the run then goes on without it.
bool display_open_window();

// At the end of a run: the window holds the last graphics screen until the
// user types a key or closes it; returns at once without a window.
void display_hold_last_screen();

// Every presenter off, the window closed: a headless PC again.
void display_stop();

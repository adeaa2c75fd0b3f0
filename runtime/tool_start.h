#pragma once
// A tool's start: the simulated PC as the environment describes it.

// Resets the PC with the display kind that VTFONT_ADAPTER names ("vga",
// the default, "vga-mono", "mcga", "ega", "none"), switches on the
// presenters that VTFONT_SNAPSHOTS (a directory) and VTFONT_DISPLAY
// ("headless", the default, or "window") ask for, and installs the break
// handler: a user who closes the window cancels the run with "Cancelled.".
// name starts the tool's lines on standard error.
void tool_start_from_environment(const char* name);

#pragma once
// The status box of the scaling tool's screen: in the bottom cell row,
// right of every cell a block uses.

// Wipes the status box and writes text in it.
void show_status(const char* text);

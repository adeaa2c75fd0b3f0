#pragma once
// The simulated PC as a whole: starting it, and what tests can script.

#include <cstdint>

#include "pc/adapter.h"

// Everything back to power-on: text mode 3 (7 on a monochrome display),
// empty keystroke queue, clock at 0, today's date, all memory free and every
// block given back, no break handler, the given kind of display. The
// presenter hooks are the display's and stay as they are.
void pc_reset(DisplayKind kind = DisplayKind::vga_colour);

// Whether the PC is on: pc_reset() switches it on. A program need not call
// it first: the BIOS and DOS services the libraries use (and the scripting
// below) switch an untouched PC on, colour VGA, before they answer, so a
// program's first font_open_file or gfx_enter_mode finds memory free and
// the display in text mode. The display adapter's registers are reached only
// after a mode was set through the BIOS.
extern bool pc_powered;
inline void pc_power_on() {
    if (!pc_powered) pc_reset();
}

// Paragraphs of free memory the model offers (tests shrink it to make
// allocations fail).
void pc_set_free_paragraphs(uint32_t paragraphs);

// What tests look at.
struct PcCounters {
    int open_files = 0;     // handles opened and not yet closed
    int allocations = 0;    // dos_allocate calls that returned a block
    int blocks_in_use = 0;  // blocks allocated and not freed
    int dac_loads = 0;      // vga_load_dac calls
};
extern PcCounters pc_counters;

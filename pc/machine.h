#pragma once
// The simulated PC as a whole: starting it, and what tests can script.

#include <cstdint>

#include "pc/adapter.h"

// Everything back to power-on: text mode 3 (7 on a monochrome display),
// empty keystroke queue, clock at 0, today's date, all memory free and every
// block given back, no break handler, the given kind of display. The
// presenter hooks are the display's and stay as they are. A program need not
// call it first: each part of the PC comes up at its first use as this
// leaves it (memory free from the start; the BIOS's data area and text mode,
// and the clock's date, at the first call of a service of theirs), on a
// colour VGA.
void pc_reset(DisplayKind kind = DisplayKind::vga_colour);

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

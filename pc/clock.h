#pragma once
// The BIOS tick clock and the DOS calendar date of the simulated PC.

#include <cstdint>

inline constexpr uint32_t ticks_per_day = 0x1800B0;

// BIOS time service 00h: ticks since midnight; *midnight is set when midnight
// has passed since the previous reading, and the reading clears that.
// Headless the clock is virtual and moves on one tick per reading; in real
// time it moves on with the host's clock, about 18.2 ticks per second.
uint32_t bios_read_clock(bool* midnight);

// Real time is for a run the user watches (the window): the count goes on
// from where it stands. Off again at every reset.
void pc_run_clock_in_real_time(bool on);

// DOS services 2Ah and 2Bh. The date lives in the model: the host's clock is
// never set. dos_set_date answers 0 when accepted, FFh for an invalid date.
void dos_get_date(uint16_t* year, uint8_t* month, uint8_t* day);
uint8_t dos_set_date(uint16_t year, uint8_t month, uint8_t day);

// For tests: the clock's value and its midnight indication.
void pc_set_clock(uint32_t ticks, bool midnight);

// For pc_reset: a virtual clock at 0, and the host's date once it is asked
// for.
void clock_reset();

/*
 * Brings adapter, memory, counters, BIOS data, keyboard and clock back to one starting state.
 */
#include "pc/machine.h"

#include "pc/bios.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"

PcCounters pc_counters;

void pc_reset(DisplayKind kind) {
    adapter = DisplayAdapter{};
    adapter.kind = kind;
    dos_reset(dos_power_on_paragraphs);
    pc_counters = PcCounters{};
    bios_reset_data_area(kind);
    bios_set_video_mode(kind == DisplayKind::vga_mono ? 7 : 3);
    // Cleared once more so that DAC loads made by the mode set are not counted.
    pc_counters.dac_loads = 0;
    keyboard_reset();
    clock_reset();
}

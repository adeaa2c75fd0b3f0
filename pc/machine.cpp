#include "pc/machine.h"

#include "pc/bios.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"

PcCounters pc_counters;
bool pc_powered = false;

namespace {

// Free memory at power-on: enough for the largest font a file can describe.
constexpr uint32_t default_free_paragraphs = 16u * 1024 * 1024 / 16;

}  // namespace

void pc_reset(DisplayKind kind) {
    pc_powered = true;  // before the services below, which would switch it on again
    adapter = DisplayAdapter{};
    adapter.kind = kind;
    dos_reset(default_free_paragraphs);
    pc_counters = PcCounters{};
    bios_reset_data_area(kind);
    bios_set_video_mode(kind == DisplayKind::vga_mono ? 7 : 3);
    pc_counters.dac_loads = 0;
    keyboard_reset();
    clock_reset();
}

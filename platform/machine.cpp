#include "machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bios.h"
#include "clock.h"
#include "screen.h"

PcCounters pc_counters;

void keyboard_reset();
void clock_reset();

namespace {

// Free memory at power-on: enough for the largest font a file can describe.
constexpr uint32_t default_free_paragraphs = 16u * 1024 * 1024 / 16;

struct AdapterName {
    const char* name;
    DisplayKind kind;
};

constexpr AdapterName adapter_names[] = {
    {"vga", DisplayKind::vga_colour}, {"vga-mono", DisplayKind::vga_mono},
    {"mcga", DisplayKind::mcga},      {"ega", DisplayKind::ega},
    {"none", DisplayKind::none},
};

DisplayKind kind_from_environment() {
    const char* value = std::getenv("VTFONT_ADAPTER");
    if (!value || !*value) return DisplayKind::vga_colour;
    for (const AdapterName& entry : adapter_names)
        if (std::strcmp(entry.name, value) == 0) return entry.kind;
    std::fprintf(stderr,
                 "VTFONT_ADAPTER=%s is not one of vga, vga-mono, mcga, ega, none; using vga.\n",
                 value);
    return DisplayKind::vga_colour;
}

// The user watches the run in a window, where the clock runs in real time
// so that the tools' pauses last as long as they say.
void start_display_from_environment() {
    const char* value = std::getenv("VTFONT_DISPLAY");
    if (!value || !*value || std::strcmp(value, "headless") == 0) return;
    if (std::strcmp(value, "window") != 0) {
        std::fprintf(
            stderr, "VTFONT_DISPLAY=%s is not one of headless, window; running headless.\n", value);
        return;
    }
    if (pc_open_window()) pc_run_clock_in_real_time(true);
}

}  // namespace

void pc_reset(DisplayKind kind) {
    pc_set_snapshot_directory(nullptr);
    pc_close_window();
    // Rebuilt in place: a temporary of the adapter's size would cost a
    // megabyte of fresh stack at every start.
    std::destroy_at(&adapter);
    std::construct_at(&adapter);
    adapter.kind = kind;
    pc_counters = PcCounters{};
    bios_reset_data_area(kind);
    bios_set_video_mode(kind == DisplayKind::vga_mono ? 7 : 3);
    pc_counters.dac_loads = 0;
    keyboard_reset();
    clock_reset();
    pc_set_free_paragraphs(default_free_paragraphs);
}

void pc_start_from_environment() {
    pc_reset(kind_from_environment());
    pc_set_snapshot_directory(std::getenv("VTFONT_SNAPSHOTS"));
    start_display_from_environment();
}

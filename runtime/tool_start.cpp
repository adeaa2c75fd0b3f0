/*
 * Sets up the simulated PC from environment variables. A value it doesn't know never stops the
 * run: one line on standard error names it, and the default is used. The PC is reset with its
 * display kind first; the break handler, the snapshot directory and the window follow.
 */
#include "runtime/tool_start.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "runtime/exit.h"

namespace {

struct AdapterName {
    const char* name;
    DisplayKind kind;
};

// The message in kind_from_environment lists these names again, so a new one belongs in both
// places.
constexpr AdapterName adapter_names[] = {
    {"vga", DisplayKind::vga_colour}, {"vga-mono", DisplayKind::vga_mono},
    {"mcga", DisplayKind::mcga},      {"ega", DisplayKind::ega},
    {"none", DisplayKind::none},
};

DisplayKind kind_from_environment() {
    const char* value = std::getenv("VTFONT_ADAPTER");
    // A variable that is set but empty counts as unset and gets the default without a message.
    if (!value || !*value) return DisplayKind::vga_colour;
    for (const AdapterName& entry : adapter_names)
        if (strcasecmp(entry.name, value) == 0) return entry.kind;
    std::fprintf(stderr,
                 "VTFONT_ADAPTER=%s is not one of vga, vga-mono, mcga, ega, none; using vga.\n",
                 value);
    return DisplayKind::vga_colour;
}

void start_display_from_environment() {
    const char* value = std::getenv("VTFONT_DISPLAY");
    // Headless needs nothing switched on, so the default and the explicit name both just return.
    if (!value || !*value || strcasecmp(value, "headless") == 0) return;
    if (strcasecmp(value, "window") != 0) {
        std::fprintf(
            stderr, "VTFONT_DISPLAY=%s is not one of headless, window; running headless.\n", value);
        return;
    }
    display_open_window();
}

// The output file in the making is removed on the way out.
void cancel_run() { exit_with_message("Cancelled."); }

}  // namespace

void tool_start_from_environment(const char* name) {
    // Set before the steps that may have something to report.
    set_tool_name(name);
    pc_reset(kind_from_environment());
    dos_set_break_handler(cancel_run);
    display_set_snapshot_directory(std::getenv("VTFONT_SNAPSHOTS"));
    start_display_from_environment();
}

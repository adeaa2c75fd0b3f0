// The two blocking waits of the tools: for a keystroke and for clock ticks.

#include "graphics/gfx.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/screen.h"

namespace {

uint16_t read_tick_word(bool* midnight) { return static_cast<uint16_t>(bios_read_clock(midnight)); }

// Midnight passed while we watched the clock: the date moves on one day,
// trying the next day, then the first of the next month, then New Year.
void advance_date() {
    uint16_t year;
    uint8_t month, day;
    dos_get_date(&year, &month, &day);
    if (dos_set_date(year, month, static_cast<uint8_t>(day + 1)) == 0) return;
    if (dos_set_date(year, static_cast<uint8_t>(month + 1), 1) == 0) return;
    dos_set_date(static_cast<uint16_t>(year + 1), 1, 1);
}

}  // namespace

// Keys typed before the wait do not count: the user answers what is shown.
int16_t gfx_await_key() {
    while (bios_key_waiting()) bios_take_key();
    pc_show_screen(ScreenEvent::key_wait);
    bios_take_key();
    return 0;
}

// The first change of the count may come at once, so the wait lasts
// between ticks - 1 and ticks clock periods.
int16_t gfx_wait_ticks(int16_t ticks) {
    bool midnight = false;
    uint16_t last = read_tick_word(&midnight);
    for (int16_t i = 0; i < ticks; ++i) {
        uint16_t now;
        do now = read_tick_word(&midnight);
        while (now == last);
        last = now;
        if (midnight) advance_date();
    }
    return 0;
}

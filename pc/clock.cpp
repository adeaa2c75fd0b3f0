#include "pc/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "pc/screen.h"

namespace {

using HostClock = std::chrono::steady_clock;

// The PC's timer counts at 1193182 Hz and ticks every 65536 counts.
constexpr uint64_t timer_hertz = 1193182;
constexpr uint64_t counts_per_tick = 65536;

struct ClockState {
    uint32_t tick_count = 0;
    bool midnight_passed = false;  // since the last reading
    // In real time the count follows the host's clock from an origin: the
    // ticks from there on are counted, and the part of a tick left over
    // waits for the next reading.
    bool real_time = false;
    HostClock::time_point real_time_origin{};
    uint64_t ticks_since_origin = 0;
    // The DOS calendar date; the host's, read when first asked for, until
    // one is set.
    bool date_set = false;
    uint16_t year = 1980;
    uint8_t month = 1;
    uint8_t day = 1;
};
ClockState clock_state;
bool clock_on = false;  // clock_reset has set the clock up

// The clock comes up at its first use, as clock_reset leaves it.
void clock_power_on() {
    if (!clock_on) clock_reset();
}

bool leap_year(uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

uint8_t days_in_month(uint16_t year, uint8_t month) {
    static constexpr uint8_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

void advance_ticks(uint64_t ticks) {
    uint64_t count = clock_state.tick_count + ticks;
    if (count >= ticks_per_day) {
        clock_state.midnight_passed = true;
        count %= ticks_per_day;
    }
    clock_state.tick_count = static_cast<uint32_t>(count);
}

void start_real_time_here() {
    clock_state.real_time_origin = HostClock::now();
    clock_state.ticks_since_origin = 0;
}

// True when the count moved on.
bool follow_host_clock() {
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        HostClock::now() - clock_state.real_time_origin);
    uint64_t ticks =
        static_cast<uint64_t>(elapsed.count()) * timer_hertz / (counts_per_tick * 1000000);
    uint64_t moved = ticks - clock_state.ticks_since_origin;
    clock_state.ticks_since_origin = ticks;
    advance_ticks(moved);
    return moved != 0;
}

}  // namespace

uint32_t bios_read_clock(bool* midnight) {
    clock_power_on();
    if (clock_state.real_time) {
        // Whoever finds the count standing still is waiting for it to move:
        // the host gets its processor back for a moment, and the window
        // stays alive meanwhile.
        if (!follow_host_clock()) std::this_thread::sleep_for(std::chrono::milliseconds{1});
        pc_show_screen(ScreenEvent::busy);
    }
    uint32_t now = clock_state.tick_count;
    *midnight = clock_state.midnight_passed;
    clock_state.midnight_passed = false;
    if (!clock_state.real_time) advance_ticks(1);
    return now;
}

void pc_run_clock_in_real_time(bool on) {
    clock_power_on();
    clock_state.real_time = on;
    start_real_time_here();
}

namespace {

// Today's date from the host (1980-01-01 where DOS could not keep it). Only
// a run that asks for the date reads the host's time zone.
void take_host_date() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (dos_set_date(static_cast<uint16_t>(local.tm_year + 1900),
                     static_cast<uint8_t>(local.tm_mon + 1),
                     static_cast<uint8_t>(local.tm_mday)) != 0)
        dos_set_date(1980, 1, 1);
}

}  // namespace

void dos_get_date(uint16_t* year, uint8_t* month, uint8_t* day) {
    clock_power_on();
    if (!clock_state.date_set) take_host_date();
    *year = clock_state.year;
    *month = clock_state.month;
    *day = clock_state.day;
}

uint8_t dos_set_date(uint16_t year, uint8_t month, uint8_t day) {
    clock_power_on();
    // DOS keeps dates from 1980 to 2099.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month))
        return 0xFF;
    clock_state.date_set = true;
    clock_state.year = year;
    clock_state.month = month;
    clock_state.day = day;
    return 0;
}

void pc_set_clock(uint32_t ticks, bool midnight) {
    clock_power_on();
    clock_state.tick_count = ticks % ticks_per_day;
    clock_state.midnight_passed = midnight;
    start_real_time_here();
}

void clock_reset() {
    clock_on = true;
    clock_state = ClockState{};
}

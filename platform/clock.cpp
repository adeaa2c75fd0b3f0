/*
 * Keeps a simulated tick count and date. Time advances by one tick per read of the clock, so a
 * program polling it makes progress without real time passing. The date is separate: crossing
 * midnight raises a flag but leaves the date alone.
 */
#include "clock.h"

#include <ctime>

namespace {

uint32_t tick_count = 0;
bool midnight_passed = false;
uint16_t date_year = 1980;
uint8_t date_month = 1;
uint8_t date_day = 1;

bool leap_year(uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

uint8_t days_in_month(uint16_t year, uint8_t month) {
    static constexpr uint8_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

}  // namespace

uint32_t bios_read_clock(bool* midnight) {
    uint32_t now = tick_count;
    *midnight = midnight_passed;
    // Reading clears the flag, so each midnight is reported once.
    midnight_passed = false;
    if (++tick_count >= ticks_per_day) {
        // The read that returns the day's last tick wraps the count; the next one returns 0 and
        // reports midnight.
        tick_count = 0;
        midnight_passed = true;
    }
    return now;
}

void dos_get_date(uint16_t* year, uint8_t* month, uint8_t* day) {
    *year = date_year;
    *month = date_month;
    *day = date_day;
}

// The month is checked before days_in_month runs, since it indexes a 12-entry table with month -
// 1. A refused date leaves the old one in place.
uint8_t dos_set_date(uint16_t year, uint8_t month, uint8_t day) {
    // DOS keeps dates from 1980 to 2099.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month))
        return 0xFF;
    date_year = year;
    date_month = month;
    date_day = day;
    return 0;
}

void pc_set_clock(uint32_t ticks, bool midnight) {
    tick_count = ticks % ticks_per_day;
    midnight_passed = midnight;
}

void clock_reset() {
    tick_count = 0;
    midnight_passed = false;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0. A host date outside the DOS range falls back to
    // 1 January 1980.
    if (dos_set_date(static_cast<uint16_t>(local.tm_year + 1900),
                     static_cast<uint8_t>(local.tm_mon + 1),
                     static_cast<uint8_t>(local.tm_mday)) != 0)
        dos_set_date(1980, 1, 1);
}

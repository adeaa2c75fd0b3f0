/*
 * Checks gfx_await_key and gfx_wait_ticks against the simulated keyboard, clock and date. The
 * clock moves on one count with each reading, so a wait ends without real time passing and the
 * next reading tells how many the wait made. Tests set the clock before each wait, and the
 * midnight cases also set the date.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "display/display.h"
#include "graphics/gfx.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/screen.h"
#include "testing/world_test.h"

namespace {

using WaitTest = WorldTest;

struct Date {
    uint16_t year;
    uint8_t month, day;
    bool operator==(const Date&) const = default;
};

Date today() {
    Date date{};
    dos_get_date(&date.year, &date.month, &date.day);
    return date;
}

// This is a reading too and moves the clock on, so call it once per check.
uint32_t next_reading() {
    bool midnight = false;
    return bios_read_clock(&midnight);
}

}  // namespace

TEST_F(WaitTest, KeyWaitDiscardsKeysTypedBeforeAndShowsTheScreen) {
    gfx_enter_mode(18);
    display_set_snapshot_directory(directory.c_str());
    gfx_select_color(9);
    gfx_fill_box(0, 0, 0, 0);
    // Both keys are queued before the call and must be drained before the screen is shown, not
    // taken as the answer.
    pc_queue_key('a');
    pc_queue_key('b');

    EXPECT_EQ(gfx_await_key(), 0);
    EXPECT_FALSE(bios_key_waiting());
    EXPECT_TRUE(std::filesystem::exists(directory / "screen-01.png"));
}

TEST_F(WaitTest, NoTicksToWaitCostsOneClockReading) {
    for (int16_t ticks : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
        pc_set_clock(100, false);
        EXPECT_EQ(gfx_wait_ticks(ticks), 0);
        // The one reading taken before the loop returned 100, so the next is 101.
        EXPECT_EQ(next_reading(), 101u) << ticks;
    }
}

TEST_F(WaitTest, EachTickIsOneChangeOfTheCount) {
    pc_set_clock(100, false);
    gfx_wait_ticks(18);
    // One reading to start and 18 for the ticks return 100 to 118.
    EXPECT_EQ(next_reading(), 119u);
}

TEST_F(WaitTest, MidnightDuringTheWaitMovesTheDateOn) {
    struct Case {
        uint32_t clock;
        bool midnight;  // indication pending before the wait
        int16_t ticks;
        Date before, after;
    };
    // From ticks_per_day - 2, the first tick reaches the last count of the day and the second
    // passes midnight. The date then moves by trial: for 31 December, day 32 and month 13 are both
    // refused before 1 January of the next year is set.
    const Case cases[] = {
        {ticks_per_day - 2, false, 2, {2023, 12, 31}, {2024, 1, 1}},
        {ticks_per_day - 2, false, 2, {2023, 2, 28}, {2023, 3, 1}},
        {ticks_per_day - 2, false, 2, {2024, 2, 28}, {2024, 2, 29}},
        {ticks_per_day - 2, false, 2, {2023, 4, 30}, {2023, 5, 1}},
        {ticks_per_day - 2, false, 2, {2023, 6, 15}, {2023, 6, 16}},
        // Midnight not reached during the wait.
        {ticks_per_day - 2, false, 1, {2023, 6, 15}, {2023, 6, 15}},
        // The first reading's indication is not looked at.
        {100, true, 3, {2023, 6, 15}, {2023, 6, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.year << "-" << int{c.before.month} << "-"
                                        << int{c.before.day} << " ticks " << c.ticks);
        ASSERT_EQ(dos_set_date(c.before.year, c.before.month, c.before.day), 0);
        pc_set_clock(c.clock, c.midnight);
        gfx_wait_ticks(c.ticks);
        EXPECT_EQ(today(), c.after);
    }
}

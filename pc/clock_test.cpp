/*
 * Checks the virtual clock and the DOS date service, each test from a fresh pc_reset. A reading
 * returns the count and then moves it on by one tick, so the expected values depend only on the
 * number of calls and not on elapsed time.
 */
#include "pc/clock.h"

#include <gtest/gtest.h>

#include "pc/machine.h"

namespace {

class ClockTest : public ::testing::Test {
   protected:
    void SetUp() override { pc_reset(); }
};

}  // namespace

TEST_F(ClockTest, HeadlessClockMovesOneTickPerReading) {
    bool midnight = true;
    EXPECT_EQ(bios_read_clock(&midnight), 0u);
    EXPECT_FALSE(midnight);
    EXPECT_EQ(bios_read_clock(&midnight), 1u);
    EXPECT_EQ(bios_read_clock(&midnight), 2u);
}

TEST_F(ClockTest, MidnightIsReportedOnceAfterTheCountWraps) {
    // The first reading takes the count and the midnight flag before it advances, so the wrap it
    // causes is reported by the second reading, together with count 0.
    pc_set_clock(ticks_per_day - 1, false);
    bool midnight = true;
    EXPECT_EQ(bios_read_clock(&midnight), ticks_per_day - 1);
    EXPECT_FALSE(midnight);
    EXPECT_EQ(bios_read_clock(&midnight), 0u);
    EXPECT_TRUE(midnight);
    EXPECT_EQ(bios_read_clock(&midnight), 1u);
    EXPECT_FALSE(midnight);
}

TEST_F(ClockTest, ScriptedMidnightIndicationIsClearedByAReading) {
    // The flag is set directly here, with the count nowhere near a wrap.
    pc_set_clock(1000, true);
    bool midnight = false;
    EXPECT_EQ(bios_read_clock(&midnight), 1000u);
    EXPECT_TRUE(midnight);
    bios_read_clock(&midnight);
    EXPECT_FALSE(midnight);
}

TEST_F(ClockTest, DateServiceAcceptsOnlyCalendarDates) {
    struct Case {
        uint16_t year;
        uint8_t month, day;
        bool valid;
    };
    // 2000 is a leap year by the 400-year rule; both 2100 dates fail on the year range alone.
    const Case cases[] = {
        {2023, 2, 28, true},  {2023, 2, 29, false}, {2024, 2, 29, true},   {2000, 2, 29, true},
        {2100, 2, 29, false}, {2023, 12, 31, true}, {2023, 12, 32, false}, {2023, 4, 31, false},
        {2023, 13, 1, false}, {2023, 0, 1, false},  {2023, 1, 0, false},   {1979, 12, 31, false},
        {1980, 1, 1, true},   {2099, 12, 31, true}, {2100, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << int{c.month} << "-" << int{c.day});
        // Sets a known date before each case, so a refused one must leave 2010-06-15 in place.
        ASSERT_EQ(dos_set_date(2010, 6, 15), 0);
        EXPECT_EQ(dos_set_date(c.year, c.month, c.day), c.valid ? 0 : 0xFF);
        uint16_t year = 0;
        uint8_t month = 0, day = 0;
        dos_get_date(&year, &month, &day);
        if (c.valid) {
            EXPECT_EQ(year, c.year);
            EXPECT_EQ(month, c.month);
            EXPECT_EQ(day, c.day);
        } else {
            EXPECT_EQ(year, 2010);
            EXPECT_EQ(month, 6);
            EXPECT_EQ(day, 15);
        }
    }
}

/*
 * Runs the tick clock against the host's steady clock and checks counts by bounds, since sleeps
 * may last longer than asked. The fixture turns real time on after a reset and resets again at the
 * end, which leaves the clock virtual.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "pc/clock.h"
#include "pc/machine.h"

namespace {

using namespace std::chrono_literals;
using HostClock = std::chrono::steady_clock;

constexpr double ticks_per_second = 1193182.0 / 65536;

class RealTimeClockTest : public ::testing::Test {
   protected:
    void SetUp() override {
        pc_reset();
        pc_run_clock_in_real_time(true);
    }
    void TearDown() override { pc_reset(); }
};

double ticks_in(HostClock::duration span) {
    return std::chrono::duration<double>(span).count() * ticks_per_second;
}

}  // namespace

TEST_F(RealTimeClockTest, CountFollowsTheHostClockNotTheReadings) {
    bool midnight = true;
    // Taken before the clock is set, so the measured span is never shorter than the clock's own
    // and the upper bounds hold.
    HostClock::time_point set_at = HostClock::now();
    pc_set_clock(1000, false);
    uint32_t count = 0;
    for (int reading = 0; reading < 20; ++reading) count = bios_read_clock(&midnight);
    EXPECT_LE(count, 1000u + static_cast<uint32_t>(ticks_in(HostClock::now() - set_at)));
    EXPECT_FALSE(midnight);

    std::this_thread::sleep_for(300ms);
    count = bios_read_clock(&midnight);
    // 300 ms is about 5.46 ticks, so the count has reached at least 1005.
    EXPECT_GE(count, 1000u + static_cast<uint32_t>(ticks_in(300ms)));
    EXPECT_LE(count, 1000u + static_cast<uint32_t>(ticks_in(HostClock::now() - set_at)));
    EXPECT_FALSE(midnight);
}

TEST_F(RealTimeClockTest, MidnightIsReportedOnceAfterTheCountWraps) {
    pc_set_clock(ticks_per_day - 1, false);
    // From the day's last tick, two ticks on wraps the count to 1, the lowest value accepted
    // below.
    std::this_thread::sleep_for(120ms);  // more than two ticks
    bool midnight = false;
    uint32_t count = bios_read_clock(&midnight);
    EXPECT_TRUE(midnight);
    EXPECT_GE(count, 1u);
    EXPECT_LT(count, 100u);
    bios_read_clock(&midnight);
    EXPECT_FALSE(midnight);
}

TEST_F(RealTimeClockTest, ResetMakesTheClockVirtualAgain) {
    pc_reset();
    bool midnight = false;
    EXPECT_EQ(bios_read_clock(&midnight), 0u);
    EXPECT_EQ(bios_read_clock(&midnight), 1u);
}

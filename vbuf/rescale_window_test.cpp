/*
 * Checks a windowed rescale against a full one, byte by byte. Each case scales one patterned
 * source twice into buffers of equal size, whole and then windowed, so one index serves both. An
 * error common to both calls would pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vbuf/vbuf.h"

namespace {

// Every destination byte inside the window is the full rescale's; every
// byte outside keeps its value.
TEST(RescaleWindow, WritesTheWindowOfTheFullRescaleAndNothingElse) {
    struct Case {
        // Window bounds are inclusive: 0 to 63 is 64 columns.
        int16_t sw, sh, dw, dh, left, right, top, bottom;
    };
    // The last window overhangs 96x72 on every side, so the whole picture is expected.
    const Case cases[] = {
        {64, 48, 64, 48, 0, 63, 0, 47},      {64, 48, 128, 96, 0, 63, 48, 95},
        {64, 48, 640, 480, 0, 63, 432, 479}, {64, 48, 1183, 887, 0, 63, 839, 886},
        {64, 48, 32, 24, 0, 31, 0, 23},      {64, 48, 21, 15, 3, 17, 2, 9},
        {64, 48, 97, 73, 10, 60, 0, 72},     {5, 3, 1, 1, 0, 0, 0, 0},
        {7, 9, 300, 2, 250, 299, 1, 1},      {64, 48, 96, 72, -5, 200, -3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh);
        std::vector<uint8_t> source(static_cast<size_t>(c.sw * c.sh));
        // Alone, i * 7 repeats after 256 bytes, four rows of 64; i / 13 sets such rows apart.
        for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7 + i / 13);
        std::vector<uint8_t> full(static_cast<size_t>(c.dw * c.dh));
        vbuf_rescale(source.data(), full.data(), c.sw, c.sh, c.dw, c.dh);
        std::vector<uint8_t> window(full.size(), 0xEE);
        vbuf_rescale_window(source.data(), window.data(), c.sw, c.sh, c.dw, c.dh, c.left, c.right,
                            c.top, c.bottom);
        int wrong = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) {
                const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                const uint8_t expected = inside ? full[static_cast<size_t>(y * c.dw + x)] : 0xEE;
                // wrong rises only on a mismatch, so just the first pixel is named.
                if (window[static_cast<size_t>(y * c.dw + x)] != expected && wrong++ == 0)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace

/*
 * Checks the choice of scale on its own from a table, then whole frames built from small images.
 * Each image pixel carries its own grey level, so a wrong value in a frame tells which source
 * pixel was read instead.
 */
#include "display/screen_frame.h"

#include <gtest/gtest.h>

namespace {

// A width x height image whose pixel (x, y) is grey level 16 y + x + 1, so
// that every pixel differs from black and from every other.
ScreenImage numbered_image(int width, int height) {
    ScreenImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                image.rgb.push_back(static_cast<uint8_t>(16 * y + x + 1));
    return image;
}

// The factor repeats the level in all three colour bytes: grey(18) is 0x121212. It holds for
// levels up to 255.
uint32_t grey(int level) { return static_cast<uint32_t>(level) * 0x010101; }

}  // namespace

TEST(WholeScale, LargestWholeMultipleThatFitsAndNeverBelowOne) {
    struct Case {
        int room_width, room_height, expected;
    };
    // 1279 is one short of two widths and 959 one short of two heights, so both stay at 1; the
    // last two rows divide to 0 and are raised to 1.
    const Case cases[] = {
        {640, 480, 1},   {1279, 1024, 1}, {1280, 1024, 2}, {1920, 1040, 2},
        {3840, 2160, 4}, {2560, 959, 1},  {320, 200, 1},   {0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room_width << " x " << c.room_height);
        EXPECT_EQ(whole_scale(c.room_width, c.room_height, 640, 480), c.expected);
    }
}

TEST(FrameForWindow, EveryScreenPixelBecomesAnEqualSquare) {
    std::vector<uint32_t> frame = frame_for_window(numbered_image(3, 2), 9, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(frame[y * 9 + x], grey(16 * (y / 3) + x / 3 + 1)) << x << ", " << y;
}

TEST(FrameForWindow, SmallerImageIsCentredOnBlack) {
    // Scale 2 fits a 2 x 2 image into 7 x 4: one black column left, two right.
    std::vector<uint32_t> frame = frame_for_window(numbered_image(2, 2), 7, 4);
    // Each row here stands for two frame rows, hence y / 2 below.
    const uint32_t expected_rows[2][7] = {
        {0, grey(1), grey(1), grey(2), grey(2), 0, 0},
        {0, grey(17), grey(17), grey(18), grey(18), 0, 0},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(frame[y * 7 + x], expected_rows[y / 2][x]) << x << ", " << y;
}

TEST(FrameForWindow, LargerImageShowsItsMiddle) {
    // The scale stays 1 and left and top are both -1, so the frame shows pixels (1, 1) and (2, 1),
    // levels 18 and 19.
    std::vector<uint32_t> frame = frame_for_window(numbered_image(4, 3), 2, 1);
    EXPECT_EQ(frame, (std::vector<uint32_t>{grey(18), grey(19)}));
}

TEST(FrameForWindow, EmptyScreenIsBlack) {
    EXPECT_EQ(frame_for_window(ScreenImage{}, 3, 2), std::vector<uint32_t>(6, 0));
}

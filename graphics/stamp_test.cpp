/*
 * Checks how gfx_stamp_mask paints a one-bit-per-pixel bitmap in the current colour with its
 * bottom left corner at the cursor. The tests stamp small bitmaps through stamp_at and compare the
 * pixels set on the page, or their colours, with an expected list. They cover bit and row order,
 * untouched background, empty sizes, the clip rectangle and the page edges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/gfx.h"
#include "graphics/page_test.h"

namespace {

class Stamp : public PageTest {
   protected:
    void SetUp() override {
        PageTest::SetUp();
        gfx_enter_mode(18);
        gfx_select_color(15);
    }

    // The bitmap must hold bytes_per_row * rows bytes when both are positive.
    static void stamp_at(int16_t x, int16_t y, const std::vector<uint8_t>& bitmap,
                         int16_t bytes_per_row, int16_t rows) {
        gfx_cursor_to(x, y);
        EXPECT_EQ(gfx_stamp_mask(bitmap.data(), bytes_per_row, rows), 0);
    }
};

TEST_F(Stamp, PatternIsTheSameAtEveryX) {
    // At x 8 the pattern fills one plane byte, while at 10 and 13 it straddles two. 81h sets the
    // first and last bit, so x and x + 7 are painted in each case.
    for (int16_t x : {int16_t{10}, int16_t{8}, int16_t{13}}) {
        gfx_clear_page();
        stamp_at(x, 20, {0x81}, 1, 1);
        EXPECT_EQ(painted(), (std::vector<Pixel>{{x, 20}, {x + 7, 20}})) << "x " << x;
    }
}

TEST_F(Stamp, StoredRowsGoUpwardFromTheCursor) {
    // The first byte is the row at y 20 and the third the one at y 18. The expected list runs from
    // the top of the page, so it is in the opposite order.
    stamp_at(0, 20, {0x80, 0x40, 0x20}, 1, 3);
    EXPECT_EQ(painted(), (std::vector<Pixel>{{2, 18}, {1, 19}, {0, 20}}));
}

TEST_F(Stamp, RowsOfSeveralBytesAreContiguous) {
    stamp_at(5, 7, {0xFF, 0x80}, 2, 1);
    EXPECT_EQ(painted(), box(5, 13, 7, 7));
}

TEST_F(Stamp, ClearBitsKeepTheirPixels) {
    gfx_select_color(3);
    gfx_fill_box(0, 15, 0, 0);
    gfx_select_color(15);
    // A0h has bits 7 and 5 set, which from x 4 are pixels 4 and 6.
    stamp_at(4, 0, {0xA0}, 1, 1);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(page_pixel(x, 0), x == 4 || x == 6 ? 15 : 3) << "x " << x;
}

TEST_F(Stamp, EmptyOrNegativeSizesPaintNothing) {
    const std::vector<uint8_t> bitmap = {0xFF, 0xFF};
    for (auto [bytes, rows] : {std::pair{0, 1}, {1, 0}, {-1, 1}, {1, -1}}) {
        stamp_at(10, 10, bitmap, static_cast<int16_t>(bytes), static_cast<int16_t>(rows));
        EXPECT_TRUE(painted().empty()) << bytes << " bytes, " << rows << " rows";
    }
}

TEST_F(Stamp, ClipIsNotAppliedAndTheCursorStays) {
    graphics_state.geometry.clip_max_x = 3;
    graphics_state.geometry.clip_max_y = 3;
    stamp_at(0, 5, {0xFF, 0xFF}, 1, 2);
    EXPECT_EQ(painted(), box(0, 7, 4, 5));
    EXPECT_EQ(graphics_state.cursor_x, 0);
    EXPECT_EQ(graphics_state.cursor_y, 5);
}

// Pixels that would fall off the Page are dropped.
TEST_F(Stamp, PixelsOutsideThePageAreDropped) {
    struct Case {
        int16_t x, y;
        int16_t rows;
        std::vector<Pixel> expected;
    };
    // At (0, 481) the rows are y 481, 480 and 479, so one remains. The starts near the int16_t
    // limits check that adding columns or subtracting rows does not wrap a pixel back onto the
    // page.
    const Case cases[] = {
        {-4, 0, 1, box(0, 3, 0, 0)}, {636, 479, 1, box(636, 639, 479, 479)},
        {0, 1, 3, box(0, 7, 0, 1)},  {0, 481, 3, box(0, 7, 479, 479)},
        {-100, -100, 3, {}},         {32760, 0, 1, {}},
        {-32768, 32767, 3, {}},
    };
    const std::vector<uint8_t> bitmap = {0xFF, 0xFF, 0xFF};
    for (const Case& c : cases) {
        gfx_clear_page();
        stamp_at(c.x, c.y, bitmap, 1, c.rows);
        EXPECT_EQ(painted(), c.expected) << "at (" << c.x << ", " << c.y << ")";
    }
}

}  // namespace

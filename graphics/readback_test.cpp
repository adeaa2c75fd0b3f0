/*
 * Checks two ways of reading the page back in mode 18: gfx_pixel_at gives one pixel's colour, and
 * gfx_grab_mask gives a bitmap of the pixels that match the current colour. The fixtures paint
 * known pixels, and the mask is read from the cursor, so the cursor and the colour must be set
 * before a grab. Small cases pin down bit order, row order and page edges, then the last test
 * compares the mask with gfx_pixel_at pixel by pixel.
 */
#include <gtest/gtest.h>

#include <array>

#include "graphics/gfx.h"
#include "graphics/page_test.h"

namespace {

class Readback : public PageTest {
   protected:
    void SetUp() override {
        PageTest::SetUp();
        gfx_enter_mode(18);
    }

    // The box takes both x bounds before both y bounds, so repeating each one paints a single
    // pixel. The colour stays selected afterwards, and a later grab would match against it.
    static void paint(int16_t x, int16_t y, int16_t colour) {
        gfx_select_color(colour);
        gfx_fill_box(x, x, y, y);
    }
};

TEST_F(Readback, PixelAtReadsAllFourPlanes) {
    EXPECT_EQ(gfx_pixel_at(10, 20), 0);
    paint(10, 20, 12);
    paint(639, 479, 15);
    paint(638, 479, 8);
    EXPECT_EQ(gfx_pixel_at(10, 20), 12);
    EXPECT_EQ(gfx_pixel_at(11, 20), 0);
    EXPECT_EQ(gfx_pixel_at(639, 479), 15);
    EXPECT_EQ(gfx_pixel_at(638, 479), 8);
}

TEST_F(Readback, PixelAtOutsideThePageIsZero) {
    gfx_select_color(15);
    gfx_fill_box(0, 639, 0, 479);
    // The page is filled with 15 first, so a coordinate that wrapped or was clamped onto the page
    // would read 15 instead of 0.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {-32768, 32767}, {32767, 0}})
        EXPECT_EQ(gfx_pixel_at(static_cast<int16_t>(x), static_cast<int16_t>(y)), 0)
            << "(" << x << ", " << y << ")";
}

class GrabMask : public Readback {
   protected:
    void SetUp() override {
        Readback::SetUp();
        for (int16_t x : {int16_t{100}, int16_t{101}, int16_t{107}}) paint(x, 50, 15);
        gfx_select_color(15);
    }

    std::array<uint8_t, 8> grab(int16_t x, int16_t y, int16_t bytes_per_row, int16_t rows) {
        std::array<uint8_t, 8> mask;
        // The filler shows which bytes the call wrote. The array holds 8 bytes, so bytes_per_row *
        // rows must not exceed that.
        mask.fill(0xEE);
        gfx_cursor_to(x, y);
        EXPECT_EQ(gfx_grab_mask(mask.data(), bytes_per_row, rows), 0);
        EXPECT_EQ(graphics_state.cursor_x, x);
        return mask;
    }
};

TEST_F(GrabMask, MarksPixelsOfTheCurrentColourFromTheCursor) {
    // Bit 7 is the cursor's own pixel: columns 0, 1 and 7 give 80h + 40h + 01h = C1h. From x 96
    // the same pixels are columns 4, 5 and 11, hence 0Ch and then 10h.
    EXPECT_EQ(grab(100, 50, 1, 1)[0], 0xC1);
    auto unaligned = grab(96, 50, 2, 1);
    EXPECT_EQ(unaligned[0], 0x0C);
    EXPECT_EQ(unaligned[1], 0x10);
    EXPECT_EQ(unaligned[2], 0xEE);  // nothing written past the mask
}

TEST_F(GrabMask, OnlyTheSelectedColourCounts) {
    paint(102, 50, 8);  // shares plane 3 with colour 15
    // Colour 9 shares planes with both 15 and 8, yet nothing may match: all four planes have to
    // agree.
    gfx_select_color(9);
    EXPECT_EQ(grab(100, 50, 1, 1)[0], 0x00);
    gfx_select_color(8);
    EXPECT_EQ(grab(100, 50, 1, 1)[0], 0x20);
    gfx_select_color(0);
    EXPECT_EQ(grab(200, 100, 1, 1)[0], 0xFF);
}

TEST_F(GrabMask, RowsGoUpwardFromTheCursor) {
    paint(16, 10, 15);
    paint(25, 9, 15);
    paint(31, 8, 15);
    // Row 0 is y 10, row 1 is y 9 and row 2 is y 8. Pixel (25, 9) is column 9 of row 1, so it is
    // bit 40h of mask[3].
    auto mask = grab(16, 10, 2, 3);
    EXPECT_EQ((std::array<uint8_t, 6>{mask[0], mask[1], mask[2], mask[3], mask[4], mask[5]}),
              (std::array<uint8_t, 6>{0x80, 0x00, 0x00, 0x40, 0x00, 0x01}));
}

TEST_F(GrabMask, StampingTheMaskReproducesItsPixels) {
    auto mask = grab(97, 50, 2, 1);
    gfx_clear_page();
    gfx_cursor_to(97, 50);
    gfx_stamp_mask(mask.data(), 2, 1);
    EXPECT_EQ(painted(), (std::vector<Pixel>{{100, 50}, {101, 50}, {107, 50}}));
}

// Pixels outside the Page give 0 bits, even for colour 0 that an empty
// page would match everywhere.
TEST_F(GrabMask, PixelsOutsideThePageGiveZeroBits) {
    gfx_select_color(0);
    EXPECT_EQ(grab(-4, 0, 1, 1)[0], 0x0F);
    EXPECT_EQ(grab(636, 0, 1, 1)[0], 0xF0);
    // The rows are y 1, 0 and -1, so just the third is off the page.
    auto mask = grab(0, 1, 1, 3);
    EXPECT_EQ((std::array<uint8_t, 3>{mask[0], mask[1], mask[2]}),
              (std::array<uint8_t, 3>{0xFF, 0xFF, 0x00}));
    EXPECT_EQ(grab(0, 480, 1, 1)[0], 0x00);
}

TEST_F(GrabMask, EmptyOrNegativeSizesWriteNothing) {
    for (auto [bytes, rows] : {std::pair{0, 1}, {1, 0}, {-1, 1}, {1, -1}})
        EXPECT_EQ(grab(100, 50, static_cast<int16_t>(bytes), static_cast<int16_t>(rows))[0], 0xEE)
            << bytes << " bytes, " << rows << " rows";
}

}  // namespace

// Eight pixels are compared a word at a time: on a page of every colour in
// no regular order, every window, inside the page or reaching past its
// edges, marks exactly the pixels gfx_pixel_at reads in the current colour.
TEST_F(GrabMask, MarksWhatPixelAtReadsAnywhereOnAnyPage) {
    gfx_enter_mode(18);
    paint_planar_memory(11);
    for (uint8_t colour : {uint8_t{0}, uint8_t{7}, uint8_t{15}}) {
        gfx_select_color(colour);
        for (int16_t x : {int16_t{-9}, int16_t{0}, int16_t{3}, int16_t{317}, int16_t{600}}) {
            for (int16_t y : {int16_t{0}, int16_t{2}, int16_t{240}, int16_t{479}}) {
                // Three rows of 6 bytes cover 48 columns, so x 600 reaches 647, past the right
                // edge, and x -9 starts before the left one.
                uint8_t mask[3 * 6] = {};
                gfx_cursor_to(x, y);
                gfx_grab_mask(mask, 6, 3);
                for (int r = 0; r < 3; ++r)
                    for (int column = 0; column < 48; ++column) {
                        const bool marked = mask[r * 6 + column / 8] & (0x80 >> (column % 8));
                        const int16_t px = static_cast<int16_t>(x + column);
                        const int16_t py = static_cast<int16_t>(y - r);
                        // No test against 480 is needed, as y starts at 479 at most and the rows
                        // go up. Off the page, a marked bit is an error in every colour, 0
                        // included.
                        const bool on_page = px >= 0 && px < 640 && py >= 0;
                        EXPECT_EQ(marked, on_page && gfx_pixel_at(px, py) == colour)
                            << int{colour} << " at " << px << ", " << py;
                    }
            }
        }
    }
}

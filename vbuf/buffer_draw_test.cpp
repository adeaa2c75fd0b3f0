// A selected buffer takes every drawing operation the Page takes, with the
// same pixels: what a program draws on one it can draw on the other.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/gfx.h"
#include "testing/buffer_fixture.h"
#include "vbuf/vbuf.h"

namespace {

using BufferDraw = BufferPageTest;

// Boxes, lines, a mono bitmap and status text, some of them reaching past
// the edges.
void draw_everything() {
    static const uint8_t arrow[] = {0x18, 0x3C, 0x7E, 0xFF, 0x81};
    static const uint8_t text[] = "Ag_1";
    gfx_select_color(9);
    gfx_fill_box(3, 40, 5, 20);
    gfx_fill_box(-5, 2, 470, 490);
    gfx_select_color(14);
    gfx_cursor_to(0, 0);
    gfx_line_to(639, 479);
    gfx_cursor_to(600, 10);
    gfx_line_to(100, 300);
    gfx_select_color(12);
    gfx_cursor_to(636, 100);
    gfx_stamp_mask(arrow, 1, 5);
    gfx_select_color(15);
    gfx_text_cursor(2, 3);
    gfx_print_rom(text, 4);
}

TEST_F(BufferDraw, EveryOperationDrawsOnABufferAsOnThePage) {
    draw_everything();
    std::vector<uint8_t> page(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) page[y * 640 + x] = page_pixel(x, y);

    std::vector<uint8_t> buffer(640 * 480, 0);
    vbuf_setup();
    ASSERT_EQ(vbuf_select(vbuf_register(buffer.data(), 640, 480)), 0);
    draw_everything();
    EXPECT_EQ(gfx_pixel_at(5, 6), 9);
    EXPECT_EQ(gfx_pixel_at(-1, 6), 0);
    gfx_select_color(9);
    gfx_cursor_to(0, 5);
    uint8_t mask[2] = {};
    gfx_grab_mask(mask, 2, 1);
    EXPECT_EQ(mask[0], 0x1E);  // columns 3 to 6; the diagonal line crosses column 7
    EXPECT_EQ(mask[1], 0xFF);
    vbuf_release();
    EXPECT_EQ(buffer, page);
}

// A buffer holds a whole byte per pixel, larger than the Page if it likes.
TEST_F(BufferDraw, ABufferTakesAnyByteValueAndAnySize) {
    std::vector<uint8_t> buffer(1000 * 600, 0);
    vbuf_setup();
    ASSERT_EQ(vbuf_select(vbuf_register(buffer.data(), 1000, 600)), 0);
    gfx_select_color(200);
    gfx_fill_box(990, 1010, 590, 610);
    EXPECT_EQ(gfx_pixel_at(999, 599), 200);
    vbuf_release();
    EXPECT_EQ(buffer[599 * 1000 + 999], 200);
    EXPECT_EQ(buffer[589 * 1000 + 999], 0);
    EXPECT_EQ(page_pixel(999 % 640, 0), 0);  // the Page saw nothing
}

}  // namespace

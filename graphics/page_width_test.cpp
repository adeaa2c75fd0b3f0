/*
 * Checks what happens when the planar page gets another width and when the view scrolls over it.
 * Each test starts in mode 18, 640 x 480 at 80 bytes a line, then compares graphics_state, the
 * BIOS data area and the adapter's registers with worked values. Widening moves no pixel and only
 * changes which coordinates name it, so the drawing tests also look at display memory by index.
 */
#include <gtest/gtest.h>

#include "graphics/gfx.h"
#include "graphics/page_test.h"
#include "pc/adapter.h"
#include "pc/bios.h"

namespace {

class PageWidth : public PageTest {
   protected:
    void SetUp() override {
        PageTest::SetUp();
        gfx_enter_mode(18);
    }
};

TEST_F(PageWidth, WideningTo704SetsTheGeometryAndTheBiosData) {
    gfx_select_color(7);
    gfx_cursor_to(3, 4);
    // 704 pixels are 88 bytes, already even; 88 x 480 = 42,240 is already a multiple of 16; the
    // offset register counts words, hence 44.
    EXPECT_EQ(gfx_widen_page(704, 480), 0);
    const GraphicsState& s = graphics_state;
    EXPECT_EQ(s.geometry.page_width, 704);
    EXPECT_EQ(s.geometry.page_height, 480);
    EXPECT_EQ(s.bytes_per_line, 88);
    EXPECT_EQ(s.geometry.text_columns, 88);
    EXPECT_EQ(s.geometry.text_rows, 30);
    EXPECT_EQ(s.page_bytes, 42240);
    EXPECT_EQ(s.page_count, 1);
    EXPECT_EQ(s.geometry.clip_min_x, 0);
    EXPECT_EQ(s.geometry.clip_max_x, 703);
    EXPECT_EQ(s.geometry.clip_min_y, 0);
    EXPECT_EQ(s.geometry.clip_max_y, 479);
    EXPECT_EQ(s.cursor_x, 3);
    EXPECT_EQ(s.cursor_y, 4);
    EXPECT_EQ(s.current_color, 7);
    EXPECT_EQ(s.page_origin, 0xA000);
    EXPECT_EQ(page_origins[1], 0xA000 + 38400 / 16);  // beyond the page count: as entered
    EXPECT_EQ(bda_read8(bda_text_columns), 88);
    EXPECT_EQ(bda_read8(bda_text_rows_less_one), 29);
    EXPECT_EQ(bda_read16(bda_page_size), 42240);
    EXPECT_EQ(adapter.crt_offset, 44);
}

TEST_F(PageWidth, LineWidthIsEvenAndPageSizeAMultipleOf16) {
    struct Case {
        int16_t width, height;
        uint16_t bytes_per_line, page_bytes, page_count;
    };
    // 641 pixels need 81 bytes and get 82. 705 x 10 takes 90 x 10 = 900 bytes, raised to 912, and
    // 65,536 / 912 gives 71 whole pages. The 1 x 1 case must stay last, as the check after the
    // loop reads the origins it wrote.
    for (Case c :
         {Case{640, 480, 80, 38400, 1}, Case{641, 480, 82, 39360, 1}, Case{704, 481, 88, 42336, 1},
          Case{705, 10, 90, 912, 71}, Case{704, 744, 88, 65472, 1}, Case{1, 1, 2, 16, 4096}}) {
        gfx_widen_page(c.width, c.height);
        EXPECT_EQ(graphics_state.bytes_per_line, c.bytes_per_line) << c.width << " x " << c.height;
        EXPECT_EQ(graphics_state.page_bytes, c.page_bytes) << c.width << " x " << c.height;
        EXPECT_EQ(graphics_state.page_count, c.page_count) << c.width << " x " << c.height;
        EXPECT_EQ(graphics_state.geometry.clip_max_x, c.width - 1);
    }
    EXPECT_EQ(page_origins[63], 0xA000 + 63);  // 16-byte pages of the 1 x 1 page
}

TEST_F(PageWidth, PagesWithoutPixelsOrBeyondOnePlaneAreRefused) {
    gfx_widen_page(704, 480);
    // 704 x 745 needs 88 x 745 = 65,560 bytes, past the limit of 65,520. A refused call must
    // change nothing, so the values of the 704 x 480 page are expected each time.
    for (auto [width, height] :
         {std::pair{0, 480}, {704, 0}, {-1, 480}, {704, -480}, {704, 745}, {32767, 32767}}) {
        gfx_widen_page(static_cast<int16_t>(width), static_cast<int16_t>(height));
        EXPECT_EQ(graphics_state.geometry.page_width, 704) << width << " x " << height;
        EXPECT_EQ(graphics_state.geometry.page_height, 480) << width << " x " << height;
        EXPECT_EQ(graphics_state.page_bytes, 42240) << width << " x " << height;
        EXPECT_EQ(adapter.crt_offset, 44) << width << " x " << height;
    }
}

// The CRT offset register counts a line in words, 255 at the most: a longer
// line would show the screen at another width than the Page is drawn at.
TEST_F(PageWidth, LinesLongerThanTheOffsetRegisterCountsAreRefused) {
    gfx_widen_page(704, 480);
    // 4,081 pixels take 511 bytes, made even as 512, which is 256 words; 4,080 take 510 bytes, or
    // 255 words, and just fit.
    for (int16_t width : {int16_t{4081}, int16_t{4200}, int16_t{8000}}) {
        gfx_widen_page(width, 8);
        EXPECT_EQ(graphics_state.geometry.page_width, 704) << width;
        EXPECT_EQ(graphics_state.bytes_per_line, 88) << width;
        EXPECT_EQ(adapter.crt_offset, 44) << width;
    }
    gfx_widen_page(4080, 8);
    EXPECT_EQ(graphics_state.bytes_per_line, 510);
    EXPECT_EQ(adapter.crt_offset, 255);
}

TEST_F(PageWidth, WideningReinterpretsMemory) {
    gfx_select_color(5);
    gfx_fill_box(0, 0, 1, 1);  // pixel index 640 at 80 bytes per line
    gfx_widen_page(704, 480);
    // Index 640 is now column 640 of row 0; row 1 starts at index 704, which is still unpainted.
    EXPECT_EQ(gfx_pixel_at(640, 0), 5);
    EXPECT_EQ(gfx_pixel_at(0, 1), 0);

    gfx_select_color(9);
    gfx_fill_box(700, 703, 0, 0);
    gfx_fill_box(0, 0, 1, 1);
    EXPECT_EQ(planar_pixel(88 * 8), 9);  // row 1 starts 88 bytes into the plane
    EXPECT_EQ(gfx_pixel_at(0, 1), 9);
    for (int x = 700; x < 704; ++x) EXPECT_EQ(page_pixel(x, 0), 9);
}

TEST_F(PageWidth, ClearCoversTheWidenedPageOnly) {
    gfx_widen_page(704, 480);
    // painted() scans the whole plane, so this pixel is the one that must remain; a clear that ran
    // too far would leave none.
    set_planar_pixel(42240 * 8, 7);  // first pixel after the page
    gfx_select_color(15);
    gfx_fill_box(0, 703, 0, 479);
    gfx_clear_page();
    EXPECT_EQ(gfx_pixel_at(703, 479), 0);
    EXPECT_EQ(gfx_pixel_at(640, 0), 0);
    EXPECT_EQ(painted().size(), 1u);
}

TEST_F(PageWidth, GrabReadsTheColumnsOfTheWidenedPage) {
    gfx_widen_page(704, 480);
    gfx_select_color(15);
    gfx_fill_box(696, 696, 30, 30);
    gfx_fill_box(703, 703, 30, 30);
    // The mask byte covers columns 696 to 703: the first gives bit 7, the last bit 0, so 0x80 |
    // 0x01 = 0x81.
    gfx_cursor_to(696, 30);
    uint8_t mask = 0;
    gfx_grab_mask(&mask, 1, 1);
    EXPECT_EQ(mask, 0x81);
}

TEST_F(PageWidth, EnteringTheModeAgainUndoesTheWidening) {
    gfx_widen_page(704, 480);
    // Makes start address and panning nonzero (184 and 3), so that the zeros below show a reset.
    gfx_scroll_view(67, 2);
    gfx_enter_mode(18);
    EXPECT_EQ(graphics_state.bytes_per_line, 80);
    EXPECT_EQ(graphics_state.page_count, 2);
    EXPECT_EQ(adapter.crt_offset, 40);
    EXPECT_EQ(adapter.display_start, 0);
    EXPECT_EQ(adapter.panning, 0);
}

TEST_F(PageWidth, ScrollViewSetsStartAddressAndPanning) {
    gfx_widen_page(704, 480);
    struct Case {
        int16_t x, y;
        uint16_t start;
        uint8_t panning;
    };
    // The start address is y x 88 + x / 8 and the panning x mod 8: (67, 2) gives 2 x 88 + 8 = 184
    // and 3.
    for (Case c : {Case{64, 0, 8, 0}, Case{67, 2, 184, 3}, Case{0, 0, 0, 0},
                   // beyond the page: the top-left pixel is pulled back onto it
                   Case{-5, -5, 0, 0}, Case{704, 480, 479 * 88 + 87, 7},
                   Case{32767, 32767, 479 * 88 + 87, 7}}) {
        EXPECT_EQ(gfx_scroll_view(c.x, c.y), 0);
        EXPECT_EQ(adapter.display_start, c.start) << "view at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(adapter.panning, c.panning) << "view at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(bda_read16(bda_page_start), c.start);
    }
}

TEST_F(PageWidth, ScrollViewAddsTheVisualPageOrigin) {
    graphics_state.visual_page = 1;
    gfx_scroll_view(0, 0);
    EXPECT_EQ(adapter.display_start, 38400);
    graphics_state.visual_page = 2;  // modulo the page count
    gfx_scroll_view(0, 0);
    EXPECT_EQ(adapter.display_start, 0);
    graphics_state.visual_page = 1;  // page 1 of mode 18 runs past the plane's end
    // 38,400 + 479 x 80 + 79 = 76,799 lies past the plane, so the start address is held at the
    // last byte, 65,535.
    gfx_scroll_view(639, 479);
    EXPECT_EQ(adapter.display_start, 65535);
}

}  // namespace

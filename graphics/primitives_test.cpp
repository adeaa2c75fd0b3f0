/*
 * Checks colour selection, box filling and page clearing through the gfx calls, in mode 18 unless
 * a test enters text mode 3. painted() lists the nonzero pixels of the whole plane in memory
 * order, so comparing it with box() shows missing and stray pixels alike. That works only with a
 * nonzero fill colour on a plane that was blank before.
 */
#include <gtest/gtest.h>

#include "graphics/gfx.h"
#include "graphics/page_test.h"
#include "pc/adapter.h"

namespace {

class Primitives : public PageTest {
   protected:
    void SetUp() override {
        PageTest::SetUp();
        gfx_enter_mode(18);
    }
};

TEST_F(Primitives, SelectColourReducesToTheModesColours) {
    // Only the low byte counts, reduced to 16 colours: 25 = 16 + 9 gives 9, and -1 becomes 255,
    // then 15.
    for (auto [value, colour] : {std::pair{9, 9}, {25, 9}, {17, 1}, {255, 15}, {-1, 15}}) {
        gfx_select_color(static_cast<int16_t>(value));
        EXPECT_EQ(graphics_state.current_color, colour) << "value " << value;
    }
}

TEST_F(Primitives, SelectColourInTextModesTakesTheAttributeByte) {
    gfx_enter_mode(3);
    gfx_select_color(0x171);
    EXPECT_EQ(graphics_state.current_color, 0x71);
}

struct Box {
    int16_t min_x, max_x, min_y, max_y;
};

// Boxes within one byte, across byte boundaries, and the whole page.
TEST_F(Primitives, FillBoxPaintsExactlyItsPixels) {
    for (Box b : {Box{0, 0, 0, 0}, Box{3, 5, 10, 10}, Box{7, 8, 0, 1}, Box{6, 17, 3, 3},
                  Box{1, 30, 20, 22}, Box{632, 639, 479, 479}, Box{0, 639, 0, 479}}) {
        // Without this, painted() would still list the pixels of the box before.
        gfx_clear_page();
        gfx_select_color(9);
        gfx_fill_box(b.min_x, b.max_x, b.min_y, b.max_y);
        EXPECT_EQ(painted(), box(b.min_x, b.max_x, b.min_y, b.max_y))
            << "box " << b.min_x << ".." << b.max_x << " x " << b.min_y << ".." << b.max_y;
        EXPECT_EQ(page_pixel(b.min_x, b.min_y), 9);
    }
}

TEST_F(Primitives, FillBoxKeepsCursorAndIgnoresClip) {
    gfx_cursor_to(5, 6);
    // Row 10 lies outside this clip, so a fill that obeyed it would paint nothing.
    graphics_state.geometry.clip_max_x = 3;
    graphics_state.geometry.clip_max_y = 3;
    gfx_select_color(15);
    gfx_fill_box(0, 30, 10, 10);
    EXPECT_EQ(painted(), box(0, 30, 10, 10));
    EXPECT_EQ(graphics_state.cursor_x, 5);
    EXPECT_EQ(graphics_state.cursor_y, 6);
    EXPECT_EQ(graphics_state.geometry.clip_max_x, 3);
}

// Only what lies on the Page is filled; reversed bounds fill nothing.
TEST_F(Primitives, FillBoxOutsideThePageFillsOnlyTheInside) {
    struct Case {
        Box requested;
        std::vector<Pixel> expected;
    };
    // A box that leaves the Page is cut, not refused: columns 630 to 700 keep 630 to 639, and rows
    // 470 to 500 keep 470 to 479. The 16-bit extremes must be cut the same way.
    const Case cases[] = {
        {{5, 3, 0, 0}, {}},
        {{0, 0, 4, 2}, {}},
        {{-5, 2, -3, 1}, box(0, 2, 0, 1)},
        {{630, 700, 470, 500}, box(630, 639, 470, 479)},
        {{-10, -1, 0, 0}, {}},
        {{0, 3, 480, 32767}, {}},
        {{-32768, 32767, 479, 32767}, box(0, 639, 479, 479)},
    };
    gfx_select_color(15);
    for (const Case& c : cases) {
        gfx_clear_page();
        const Box& b = c.requested;
        gfx_fill_box(b.min_x, b.max_x, b.min_y, b.max_y);
        EXPECT_EQ(painted(), c.expected)
            << "box " << b.min_x << ".." << b.max_x << " x " << b.min_y << ".." << b.max_y;
    }
}

// Page 1 of mode 18 runs past the end of the plane: drawing stops there.
TEST_F(Primitives, DrawingOnAPageBeyondThePlaneStopsAtItsEnd) {
    graphics_state.active_page = 1;
    // The planar bodies find their rows from page_origin, not active_page, so it is set here too.
    // From there 65,536 - 38,400 = 27,136 bytes are left: 339 rows of 80 bytes and 16 bytes of the
    // next.
    graphics_state.page_origin = page_origins[1];
    gfx_select_color(15);
    gfx_fill_box(0, 639, 0, 479);
    uint32_t left = vga_planar_pixels_left(page_origins[1]);
    EXPECT_EQ(painted().size(), left);
    EXPECT_EQ(planar_pixel(plane_pixels - 1), 15);
    gfx_clear_page();
    EXPECT_TRUE(painted().empty());
}

TEST_F(Primitives, ClearPageKeepsColourAndCursor) {
    gfx_select_color(12);
    gfx_cursor_to(100, 200);
    gfx_fill_box(0, 639, 0, 479);
    gfx_clear_page();
    EXPECT_TRUE(painted().empty());
    EXPECT_EQ(graphics_state.current_color, 12);
    EXPECT_EQ(graphics_state.cursor_x, 100);
    EXPECT_EQ(graphics_state.cursor_y, 200);
    // Filling without selecting again shows that the kept colour is still the one drawn with.
    gfx_fill_box(1, 1, 1, 1);
    EXPECT_EQ(page_pixel(1, 1), 12);
}

TEST_F(Primitives, ClearPageInTextModeBlanksTheActivePageOnly) {
    gfx_enter_mode(3);
    // Neither a blank nor the attribute 0x07, so byte 4096, the first after the page, shows
    // whether the clear stopped in time.
    vga_text_memory().fill(0x41);
    gfx_clear_page();
    for (uint32_t i = 0; i < 4096; i += 2) {
        ASSERT_EQ(vga_text_memory()[i], 0x20) << "cell byte " << i;
        ASSERT_EQ(vga_text_memory()[i + 1], 0x07) << "attribute byte " << i + 1;
    }
    EXPECT_EQ(vga_text_memory()[4096], 0x41);
}

}  // namespace

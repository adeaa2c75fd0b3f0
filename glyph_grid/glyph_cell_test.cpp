/*
 * Draws single pixels on a mode 18 page and checks what measure_cell_ink reports for the cell
 * whose measured bottom-left pixel is (64, 100), and that measuring leaves the drawing state
 * alone.
 */
#include "glyph_grid/glyph_cell.h"

#include <gtest/gtest.h>

#include "graphics/gfx.h"
#include "pc/machine.h"
#include "testing/world_test.h"

namespace {

class GlyphCell : public WorldTest {
   protected:
    void SetUp() override {
        WorldTest::SetUp();
        gfx_enter_mode(18);
    }
    static void ink(int16_t x, int16_t y, int16_t colour = 15) {
        gfx_select_color(colour);
        gfx_fill_box(x, x, y, y);
    }
};

TEST_F(GlyphCell, FindsTheRightmostColumnAndTopmostRowOfInk) {
    ink(64 + 5, 100);
    ink(64 + 2, 100 - 9);
    // The far corner that still counts: column 62, and row 46 above the bottom one, which is page
    // row 54.
    ink(64 + 62, 100 - 46);
    const CellInk found = measure_cell_ink(64, 100);
    EXPECT_EQ(found.right, 62);
    EXPECT_EQ(found.top, 46);
}

TEST_F(GlyphCell, SeesOnlyInkOfColour15InsideTheMeasuredArea) {
    ink(64 + 30, 90, 14);    // not ink
    ink(64 + 63, 90);        // the cell's last column
    ink(64 + 10, 101);       // below the measured bottom row
    ink(64 + 10, 100 - 47);  // above the 47 measured rows
    ink(63, 90);             // left of the cell
    const CellInk found = measure_cell_ink(64, 100);
    EXPECT_EQ(found.right, 0);
    EXPECT_EQ(found.top, 0);
}

TEST_F(GlyphCell, LeavesTheColourAndTheCursorAsTheyWere) {
    ink(64, 100);
    // Set after ink, which selects colour 15 itself, and to values the measurement doesn't use, so
    // that a missing restore shows.
    gfx_select_color(9);
    gfx_cursor_to(7, 8);
    measure_cell_ink(64, 100);
    EXPECT_EQ(graphics_state.current_color, 9);
    EXPECT_EQ(graphics_state.cursor_x, 7);
    EXPECT_EQ(graphics_state.cursor_y, 8);
}

}  // namespace

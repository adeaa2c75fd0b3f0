/*
 * Draws lines through gfx_line_to in mode 18 and compares the complete set of painted pixels with
 * listed points, a box or another line. The draw helper also checks that the cursor ends at the
 * requested point, even where clipping shortens or drops the line. Some tests change the clip
 * rectangle in graphics_state directly, after the fixture has entered the mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/gfx.h"
#include "graphics/page_test.h"

namespace {

class Line : public PageTest {
   protected:
    void SetUp() override {
        PageTest::SetUp();
        gfx_enter_mode(18);
        gfx_select_color(9);
    }

    static std::vector<Pixel> draw(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
        gfx_clear_page();
        gfx_cursor_to(x0, y0);
        EXPECT_EQ(gfx_line_to(x1, y1), 0);
        EXPECT_EQ(graphics_state.cursor_x, x1);
        EXPECT_EQ(graphics_state.cursor_y, y1);
        return painted();
    }
};

TEST_F(Line, TracesBresenhamWithDiagonalStepsOnZero) {
    // With dx = 4 and dy = 2 the decision starts at 0, so the first step is diagonal, to (1, 1);
    // it drops to -4, which gives the level step to (2, 1), and is back at 0 for the next
    // diagonal.
    EXPECT_EQ(draw(0, 0, 4, 2), (std::vector<Pixel>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(draw(2, 0, 0, 4), (std::vector<Pixel>{{2, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(draw(5, 5, 5, 5), (std::vector<Pixel>{{5, 5}}));
    EXPECT_EQ(draw(127, 0, 127, 479), box(127, 127, 0, 479));
    EXPECT_EQ(draw(20, 3, 9, 3), box(9, 20, 3, 3));
    EXPECT_EQ(page_pixel(9, 3), 9);
}

TEST_F(Line, PixelsDoNotDependOnTheDirection) {
    struct Segment {
        int16_t x0, y0, x1, y1;
    };
    for (Segment s :
         {Segment{0, 0, 4, 2}, Segment{2, 0, 0, 4}, Segment{10, 7, 33, 19}, Segment{50, 2, 13, 40},
          Segment{0, 0, 639, 479}, Segment{600, 5, 3, 470}, Segment{301, 2, 301, 470}}) {
        // Each draw clears the page and returns its pixels by value, so the order in which the two
        // calls run does not matter.
        EXPECT_EQ(draw(s.x1, s.y1, s.x0, s.y0), draw(s.x0, s.y0, s.x1, s.y1))
            << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
    }
}

TEST_F(Line, SegmentsOutsideOneEdgeDrawNothingButMoveTheCursor) {
    // Both ends share an outside bit in each case: left, below, then above, where (-5, -5) and
    // (700, -1) also lie beyond opposite sides.
    EXPECT_TRUE(draw(-10, 5, -1, 9).empty());
    EXPECT_TRUE(draw(0, 480, 639, 500).empty());
    EXPECT_TRUE(draw(-5, -5, 700, -1).empty());
}

TEST_F(Line, EndPointsOutsideAreMovedOntoTheClipEdges) {
    EXPECT_EQ(draw(-10, 0, 10, 0), box(0, 10, 0, 0));
    // 10 + (0 - 10) x (639 - 700) / (0 - 700) truncates to 10.
    std::vector<Pixel> clipped = draw(0, 0, 700, 10);
    EXPECT_EQ(clipped, draw(0, 0, 639, 10));
    EXPECT_EQ(draw(-16000, 240, 16000, 240), box(0, 639, 240, 240));
}

TEST_F(Line, ASmallerClipRectangleCutsBothEnds) {
    graphics_state.geometry.clip_min_x = 10;
    graphics_state.geometry.clip_max_x = 20;
    graphics_state.geometry.clip_min_y = 10;
    graphics_state.geometry.clip_max_y = 20;
    std::vector<Pixel> diagonal;
    for (int i = 10; i <= 20; ++i) diagonal.push_back({i, i});
    // (0, 0) is moved onto the left edge first and lands on (10, 10), already inside; (30, 30)
    // reaches (20, 20) by the right edge.
    EXPECT_EQ(draw(0, 0, 30, 30), diagonal);
    EXPECT_EQ(draw(30, 30, 0, 0), diagonal);
    EXPECT_TRUE(draw(0, 15, 9, 15).empty());
}

TEST_F(Line, PixelsBeyondThePageAreDroppedWhenTheClipIsWider) {
    graphics_state.geometry.clip_max_x = 1000;
    // The clip lets x = 700 through, so dropping columns 640 to 700 falls to the drawing body.
    EXPECT_EQ(draw(600, 0, 700, 0), box(600, 639, 0, 0));
    EXPECT_TRUE(draw(700, 0, 700, 9).empty());
}

TEST_F(Line, ModesWithoutLineDrawingStillMoveTheCursor) {
    gfx_enter_mode(3);
    gfx_cursor_to(1, 2);
    EXPECT_EQ(gfx_line_to(30, 20), 0);
    EXPECT_EQ(graphics_state.cursor_x, 30);
    EXPECT_EQ(graphics_state.cursor_y, 20);
}

}  // namespace

/*
 * Draws short texts on the 640 x 480 page and reads the pixels back, to check what font_render
 * drew and where it left the cursor. SetUp enters the graphics mode, a test loads a font and then
 * changes the settings in font_state, and render_at draws from a given cursor position. picture
 * gives part of the page as rows of '#' and '.', the form the fonts are written in, so a glyph can
 * be compared with its own source rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "graphics/gfx.h"
#include "pc/adapter.h"
#include "pc/machine.h"
#include "testing/font_fixtures.h"
#include "testing/world_test.h"

namespace {

// The letter A sets the baseline: three blank rows under its ink.
const std::vector<std::string> letter_a = {
    "....#....", "...#.#...", "..#...#..", ".#.....#.", "#########", "#.......#",
    "#.......#", "#.......#", "#.......#", ".........", ".........", ".........",
};

// The glyphs differ in height, but font_render puts all their bottom rows on one page row, 3 below
// the cursor because of A.
const FontPicture render_font{
    .glyphs = {
        {'A', letter_a},
        {'b', {"#......#", ".#....#.", "..####.."}},
        {'H', {"#......#", "#......#", "########", "#......#", "#......#"}},
        {'i', {".#.", "...", "##.", ".#.", "###"}},
        {'X', {"#.#", ".#.", "#.#"}},
    }};

class FontRender : public WorldTest {
   protected:
    void SetUp() override {
        WorldTest::SetUp();
        gfx_enter_mode(18);
        // The helpers count only nonzero colours as ink, so the text must not be drawn in 0.
        gfx_select_color(15);
    }

    static void load(const FontPicture& font) {
        TempFile file(font_file_bytes(font));
        ASSERT_NE(font_open_file(file.path()), 0);
    }

    static void render_at(int16_t x, int16_t y, const std::vector<uint8_t>& text) {
        gfx_cursor_to(x, y);
        font_render(text.data(), static_cast<int16_t>(text.size()));
    }

    static uint8_t pixel(int x, int y) { return planar_pixel(static_cast<uint32_t>(y * 640 + x)); }

    // A box of the page as a picture: '#' for a pixel of any nonzero colour.
    static std::vector<std::string> picture(int x, int top, int width, int height) {
        std::vector<std::string> rows;
        for (int y = top; y < top + height; ++y) {
            std::string row;
            for (int col = x; col < x + width; ++col) row += pixel(col, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // Scans the whole page, so a total equal to the glyph's own ink also rules out stray pixels
    // elsewhere.
    static int inked_pixels() {
        int inked = 0;
        for (uint32_t p = 0; p < 640 * 480; ++p) inked += planar_pixel(p) != 0;
        return inked;
    }

    static int inked(const std::vector<std::string>& rows) {
        int n = 0;
        for (const std::string& row : rows)
            n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return n;
    }
};

TEST_F(FontRender, GlyphSitsOnTheBaselineWithItsBlankRowsBelow) {
    load(render_font);
    ASSERT_EQ(font_baseline_drop(), 3);
    render_at(100, 50, {'A'});

    // Rows 42..53: the ink ends on row 50, the cursor row.
    EXPECT_EQ(picture(100, 42, 9, 12), letter_a);
    EXPECT_EQ(inked_pixels(), inked(letter_a));
    EXPECT_EQ(graphics_state.cursor_x, 109);
    EXPECT_EQ(graphics_state.cursor_y, 50);
}

TEST_F(FontRender, GlyphsFollowEachOtherBySpacing) {
    load(render_font);
    font_state.char_spacing = 2;
    // H takes columns 10 to 17 and i, after 2 of spacing, 20 to 22. The bottom rows land on 40 + 3
    // = 43, so the 5 rows begin at 39.
    render_at(10, 40, {'H', 'i'});
    EXPECT_EQ(picture(10, 39, 13, 5),
              (std::vector<std::string>{"#......#...#.", "#......#.....", "########..##.",
                                        "#......#...#.", "#......#..###"}));
    EXPECT_EQ(graphics_state.cursor_x, 10 + 8 + 2 + 3 + 2);
}

TEST_F(FontRender, FullSetFontDrawsCodesOfEveryBlock) {
    // This A has no blank rows, so the baseline drop is 0 and bottom rows land on the cursor row,
    // 30.
    load({.full_set = true, .glyphs = {{0, {"#"}}, {'A', {"#"}}, {200, {"##", ".#"}}}});
    render_at(20, 30, {0, 200});
    EXPECT_EQ(picture(20, 29, 3, 2), (std::vector<std::string>{".##", "#.#"}));
    EXPECT_EQ(graphics_state.cursor_x, 23);
}

TEST_F(FontRender, DrawsNothingForEmptyCountsEscapesAndMissingGlyphs) {
    const uint8_t a[] = {'A'};
    gfx_cursor_to(100, 50);
    font_render(a, 1);  // before any load
    EXPECT_EQ(inked_pixels(), 0);
    EXPECT_EQ(graphics_state.cursor_x, 100);

    load(render_font);
    struct Case {
        const char* name;
        std::vector<uint8_t> text;
        int16_t count;
    };
    const std::vector<Case> cases = {
        {"count 0", {'A'}, 0},
        {"count -1", {'A'}, -1},
        {"lone 127", {127}, 1},
        {"codes outside 32..127", {10, 200}, 2},
        {"underline opened only", {127, 95}, 2},
    };
    // Spacing and justification keep their start values, so a missing glyph, of width 0, leaves
    // the cursor at 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx_cursor_to(100, 50);
        EXPECT_EQ(font_render(c.text.data(), c.count), 0);
        EXPECT_EQ(inked_pixels(), 0);
        EXPECT_EQ(graphics_state.cursor_x, 100);
        EXPECT_EQ(graphics_state.cursor_y, 50);
    }
}

TEST_F(FontRender, TrailingEscapeByteIsIgnored) {
    load(render_font);
    render_at(100, 50, {'A', 127});
    EXPECT_EQ(picture(100, 42, 9, 12), letter_a);
    EXPECT_EQ(graphics_state.cursor_x, 109);
}

TEST_F(FontRender, ColourEscapeHoldsForTheRestAndAfterwards) {
    load(render_font);
    // The first X covers columns 10 to 12, the second 13 to 15; the escape between them takes up
    // no column.
    render_at(10, 20, {'X', 127, 4, 'X'});
    // The X's cover rows 21..23, three rows under the baseline at 20.
    EXPECT_EQ(pixel(10, 21), 15);
    EXPECT_EQ(pixel(12, 23), 15);
    EXPECT_EQ(pixel(13, 21), 4);
    EXPECT_EQ(pixel(15, 23), 4);
    EXPECT_EQ(graphics_state.current_color, 4);
}

TEST_F(FontRender, UnderlineRunsUnderTheGlyphsBetweenItsEscapes) {
    load(render_font);
    // The closing escape fills from the column saved at the opening one, 10, to the cursor less
    // spacing and 1: 21 - 0 - 1 = 20.
    render_at(10, 40, {127, 95, 'H', 'i', 127, 95});
    // Row 42 is two rows under the baseline: H's and i's second lowest rows,
    // filled from the underline's first column to i's last.
    EXPECT_EQ(picture(9, 42, 13, 1), (std::vector<std::string>{".###########."}));
    EXPECT_EQ(picture(10, 39, 11, 5),
              (std::vector<std::string>{"#......#.#.", "#......#...", "##########.", "###########",
                                        "#......####"}));
    EXPECT_EQ(graphics_state.cursor_x, 21);
    EXPECT_EQ(graphics_state.cursor_y, 40);
}

TEST_F(FontRender, UnderlineEndsBeforeTheLastSpacing) {
    load(render_font);
    font_state.char_spacing = 1;
    // The cursor ends at 10 + 8 + 1 + 3 + 1 = 23, so the underline runs to 23 - 1 - 1 = 21. It
    // also fills column 18, the gap between the glyphs.
    render_at(10, 40, {127, 95, 'H', 'i', 127, 95});
    EXPECT_EQ(picture(9, 42, 14, 1), (std::vector<std::string>{".############."}));
    EXPECT_EQ(graphics_state.cursor_x, 23);
}

TEST_F(FontRender, UnderlineLeftOpenIsNotDrawn) {
    load(render_font);
    // The opening escape only saves the start column; the box is filled at the closing one.
    render_at(10, 40, {127, 95, 'H'});
    EXPECT_EQ(picture(9, 42, 10, 1), (std::vector<std::string>{".#......#."}));  // H's own row
}

// "Ab" is shifted left by (17 - 1) / 2 = 8 when centred and by 2 x 16 / 2 = 16 at the right end,
// to columns 92 and 84. Its height span is 12 - 1 - 3 = 8, so bottom row 53 moves down by 4 or 8.
TEST_F(FontRender, JustificationMovesTheText) {
    // The cases hold references to this vector, so it must outlive them.
    const std::vector<std::string> letter_b = render_font.glyphs[1].rows;
    struct Case {
        const char* name;
        int8_t h_justify;
        int8_t v_justify;
        std::vector<uint8_t> text;
        const std::vector<std::string>& first;  // the first glyph's picture
        int left;                               // its left column
        int bottom;                             // the row of every glyph's bottom row
        int cursor_x;                           // after the call
    };
    // At (100, 50), 3 blank rows under A; "Ab" is 9 + 8 wide, A 12 rows high.
    const std::vector<Case> cases = {
        {"centred", 0, -1, {'A', 'b'}, letter_a, 92, 53, 109},
        {"right end", 1, -1, {'A', 'b'}, letter_a, 84, 53, 101},
        {"vertically centred", -1, 0, {'A', 'b'}, letter_a, 100, 57, 117},
        {"top", -1, 1, {'A', 'b'}, letter_a, 100, 61, 117},
        // 3 - 1 - 3 = -1, halved toward minus infinity.
        {"short glyph centred", -1, 0, {'b'}, letter_b, 100, 52, 108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases overlap on the page: the first one's b, in columns 101 to 108, would show
        // inside the third one's A.
        SetUp();
        load(render_font);
        font_state.h_justify = c.h_justify;
        font_state.v_justify = c.v_justify;
        render_at(100, 50, c.text);
        const int height = static_cast<int>(c.first.size());
        const int width = static_cast<int>(c.first[0].size());
        EXPECT_EQ(picture(c.left, c.bottom - height + 1, width, height), c.first);
        EXPECT_EQ(graphics_state.cursor_x, c.cursor_x);
        EXPECT_EQ(graphics_state.cursor_y, 50);
    }
}

// Centring text of width 0 moves the cursor by (65,535 / 2), unsigned.
TEST_F(FontRender, CentringEmptyTextUsesUnsignedArithmetic) {
    load(render_font);
    font_state.h_justify = 0;
    // Code 10 has no glyph, so the width is 0 while the count is 1; with a count of 0 font_render
    // returns before it justifies.
    render_at(100, 50, {10});
    EXPECT_EQ(graphics_state.cursor_x, 100 - 32767);
}

}  // namespace

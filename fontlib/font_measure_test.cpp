/*
 * Checks the width and height that font_text_width and font_text_height give for the same text.
 * The tests that need a font write a small one to a temporary file, load it and run a table of
 * cases through expect_measures. Spacing is set straight in font_state, after the load. The last
 * test measures with no font loaded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fontlib/font.h"
#include "pc/machine.h"
#include "testing/font_fixtures.h"
#include "testing/world_test.h"

namespace {

class FontMeasure : public WorldTest {
   protected:
    static void load(const FontPicture& font) {
        TempFile file(font_file_bytes(font));
        ASSERT_NE(font_open_file(file.path()), 0);
    }
};

// Widths 9, 7 and 1, heights 3, 5 and 2.
const std::vector<GlyphPicture> glyphs = {
    {'A', {"....#....", "..#...#..", "#########"}},
    {'B', {"######.", "#.....#", "######.", "#.....#", "######."}},
    {127, {"#", "#"}},
};

struct MeasureCase {
    const char* name;
    std::vector<uint8_t> text;
    int16_t count;
    int16_t width;
    int16_t height;
};

void expect_measures(const std::vector<MeasureCase>& cases) {
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(font_text_width(c.text.data(), c.count), c.width);
        EXPECT_EQ(font_text_height(c.text.data(), c.count), c.height);
    }
}

TEST_F(FontMeasure, EscapesAndCodesWithoutGlyphsMeasureNothing) {
    load({.glyphs = glyphs});
    // An escape is 127 with the byte after it, and neither is measured: in {127, 127, 66} the
    // second 127 is the first one's argument, which leaves only B, 7 wide and 5 high.
    expect_measures({
        {"one glyph", {65}, 1, 9, 3},
        {"two glyphs", {65, 66}, 2, 16, 5},
        {"count 0", {65}, 0, 0, 0},
        {"count -1", {65}, -1, 0, 0},
        {"only as far as count", {65, 66}, 1, 9, 3},
        {"lone 127", {127}, 1, 0, 0},
        {"127 last", {65, 127}, 2, 9, 3},
        {"escape argument not measured", {127, 5, 65, 66}, 4, 16, 5},
        {"127 as an escape argument", {127, 127, 66}, 3, 7, 5},
        {"escape argument 95", {127, 95, 65, 127, 95}, 5, 9, 3},
        {"codes outside 32..127", {10, 200, 0}, 3, 0, 0},
    });
}

TEST_F(FontMeasure, SpacingFollowsEveryGlyph) {
    load({.glyphs = glyphs});
    font_state.char_spacing = 2;
    // Code 10 has no glyph, so it adds no width of its own but still the spacing of 2; an escape
    // adds neither.
    expect_measures({
        {"after the last glyph too", {127, 5, 65, 66}, 4, 9 + 7 + 2 * 2, 5},
        {"code without a glyph", {10}, 1, 2, 0},
        {"escape only", {127, 3}, 2, 0, 0},
    });
}

TEST_F(FontMeasure, FullSetFontHasEveryCode) {
    load({.full_set = true,
          .glyphs = {
              {0, {"#"}}, {'A', {"##", "##"}}, {127, {"###"}}, {200, {"####", "####", "####"}}}});
    // Widths 1 + 2 + 4 make 7, and the tallest of the heights 1, 2 and 3 is 3.
    expect_measures({
        {"codes of all four blocks", {0, 65, 200}, 3, 7, 3},
        {"127 still an escape", {127, 200}, 2, 0, 0},
    });
}

TEST_F(FontMeasure, NothingBeforeAFontIsLoaded) {
    const uint8_t text[] = {65};
    EXPECT_EQ(font_text_width(text, 1), 0);
    EXPECT_EQ(font_text_height(text, 1), 0);
    // Spacing must not count either, since the check for a loaded font comes first.
    font_state.char_spacing = 2;
    EXPECT_EQ(font_text_width(text, 1), 0);
}

}  // namespace

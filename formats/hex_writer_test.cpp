/*
 * Tests write_hex by its whole text output and by its refusals. `written` collects the output in
 * memory and lets a FormatError through, which the table of refused glyphs depends on.
 */
#include "formats/hex_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bitmap_font_fixtures.h"
#include "testing/format_refusal.h"

namespace {

std::string written(const BitmapFont& font) {
    std::vector<uint8_t> bytes;
    write_hex(memory_sink(bytes), font, {});
    return std::string(bytes.begin(), bytes.end());
}

TEST(HexWriter, OneLineAGlyphInCharacterOrderOnTheCellsBaseline) {
    // A wide glyph in the cell's 2 rows below the baseline, a narrow one on
    // it, one without ink, one in the top row's last column, and one without
    // a character, which no .hex line can name.
    BitmapFont font =
        bitmap_font_of({.glyphs = {{0x4E00, 16, 0, -2, {"#...............", "...............#"}},
                                   {'A', 8, 1, 0, {"##", "#."}},
                                   {'-', 8, 0, 0, {}},
                                   {0x10000, 16, 15, 13, {"#"}}}});
    BitmapGlyph nameless = font.glyphs[1];
    // The copy loses its character but keeps a code, so a writer that fell back on the code would
    // add a second line for 0041.
    nameless.character = no_key;
    nameless.code = 0x41;
    font.glyphs.push_back(nameless);
    // 60 digits, the 15 blank rows of a wide cell; the shorter runs are cut from it.
    const std::string zeros(4 * 15, '0');
    // The 'A' has two rows on the baseline, so 12 blank rows of 2 digits come first. Its "##" from
    // column 1 gives 60 and its "#." gives 40, and 2 blank rows follow. The wide glyph fills the
    // last two rows with 8000 and 0001.
    EXPECT_EQ(written(font), std::string("002D:") + zeros.substr(0, 32) + "\n" +
                                 "0041:" + zeros.substr(0, 24) + "6040" + zeros.substr(0, 4) +
                                 "\n" + "4E00:" + zeros.substr(0, 4 * 14) + "80000001\n" +
                                 "10000:0001" + zeros + "\n");
}

TEST(HexWriter, RefusesGlyphsOutsideUnifontsCell) {
    // Each glyph oversteps one limit. Ink from column 6 that is 3 wide ends at 9, past the advance
    // of 8.
    const struct {
        const char* what;
        SourceGlyphPicture glyph;
        const char* reason;
    } cases[] = {
        {"9 wide",
         {'A', 9, 0, 0, {"#"}},
         "the glyph of U+0041 is 9 pixels wide; a .hex glyph is 8 or 16"},
        {"15 rows up",
         {'A', 8, 0, 14, {"#"}},
         "the glyph of U+0041 does not fit a .hex cell: it reaches 15 rows above its baseline and "
         "-14 below (at most 14 and 2)"},
        {"3 rows down",
         {'A', 8, 0, -3, {"#"}},
         "it reaches -2 rows above its baseline and 3 below"},
        {"left of the origin", {'A', 8, -1, 0, {"#"}}, "does not fit a .hex cell"},
        {"past the advance", {'A', 8, 6, 0, {"###"}}, "does not fit a .hex cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BitmapFont font = bitmap_font_of({.glyphs = {c.glyph}});
        expect_format_error([&] { written(font); }, c.reason);
    }
}

}  // namespace

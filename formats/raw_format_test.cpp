/*
 * Exercises the raw glyph row format in both directions on bytes in memory. Reading cases hand
 * `read_raw` literal bytes and compare a text listing of the glyphs; writing cases build a small
 * font from the fixtures, move its characters into the code field and compare the bytes or the
 * refusal. Messages are compared whole, so rewording one in the reader or writer breaks a case
 * here.
 */
#include "formats/raw_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bitmap_font_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes written(const BitmapFont& font) {
    Bytes bytes;
    write_raw(memory_sink(bytes), font, {});
    return bytes;
}

// The fixture's characters as its own codes, as a font of codes arrives.
BitmapFont with_codes(BitmapFont font) {
    // The fixture leaves the code unset, which `write_raw` refuses, so the swap is needed before a
    // font can be written.
    for (BitmapGlyph& glyph : font.glyphs) std::swap(glyph.code, glyph.character);
    return font;
}

// Gives the message for comparison, or "taken" when nothing was thrown. An exception of another
// type passes through and fails the test.
template <typename Call>
std::string refusal(Call call) {
    try {
        call();
        return "taken";
    } catch (const FormatError& error) {
        return error.what();
    }
}

TEST(RawReader, ReadsCellsInCodeOrderFromTheFirstCode) {
    // Two 5x2 glyphs; the low bits past the width are no pixels.
    const Bytes bytes = {0xF8, 0x87, 0x20, 0x07};
    // 0x87 is 10000 then 111: the five leading bits are the row and the rest is cleared, so it is
    // stored as 0x80. In the second glyph 0x20 is column 2 of the top row, hence ink at 2,1.
    const BitmapFont font = read_raw(bytes, {.cell_width = 5, .cell_height = 2, .first_code = 65});
    EXPECT_EQ(glyph_listing(font),
              "- code 65 advance 5 ink 0,0 5x2 #####/#....\n"
              "- code 66 advance 5 ink 2,1 1x1 #\n");
    EXPECT_EQ(font.glyphs[0].bits, (Bytes{0xF8, 0x80}));
    EXPECT_EQ(font.spacing, Spacing::character_cell);
    EXPECT_EQ(font.ascent, 2);
    EXPECT_EQ(font.descent, 0);
}

TEST(RawReader, WideCellsTakeWholeBytesARow) {
    // 10x1: two bytes a row.
    const BitmapFont font =
        read_raw(Bytes{0x80, 0x40, 0x00, 0xFF}, {.cell_width = 10, .cell_height = 1});
    EXPECT_EQ(glyph_listing(font),
              "- code 0 advance 10 ink 0,0 10x1 #........#\n"
              "- code 1 advance 10 ink 8,0 2x1 ##\n");
}

TEST(RawReader, RefusesWhatItCannotPlace) {
    const Bytes five(5, 0);
    EXPECT_EQ(refusal([&] { read_raw(five, {}); }),
              "raw glyph rows say nothing of their cell: give it with --cell WxH");
    EXPECT_EQ(refusal([&] { read_raw(five, {.cell_width = 8, .cell_height = 2}); }),
              "the file holds 5 bytes, no whole number of the 2 bytes of a 8x2 glyph");
    EXPECT_EQ(refusal([&] { read_raw(Bytes{}, {.cell_width = 8, .cell_height = 1}); }),
              "the file holds 0 bytes, no whole number of the 1 bytes of a 8x1 glyph");
    EXPECT_EQ(refusal([&] {
                  // Five codes from 0x7FFFFFFE would end at 0x80000002, past the highest 31-bit
                  // number.
                  read_raw(five, {.cell_width = 8, .cell_height = 1, .first_code = 0x7FFFFFFE});
              }),
              "the codes of 5 glyphs from 0x7FFFFFFE do not fit 31 bits");
    // A row of 5000 pixels takes 625 bytes, so five bytes fail the size rule as well; the expected
    // text pins the cell limit as the earlier check.
    EXPECT_EQ(refusal([&] { read_raw(five, {.cell_width = 5000, .cell_height = 1}); }),
              "a cell of 5000x1 is larger than 4096x4096");
}

TEST(RawWriter, PutsTheBaselineDescentRowsAboveTheCellsBottom) {
    // The three rows stand at heights 1, 0 and -1. Code 2 has its bottom at -1 and is two rows
    // tall, so it fills the lower two, with left 1 giving 0x40.
    BitmapFont font =
        with_codes(bitmap_font_of({.ascent = 2,
                                   .descent = 1,
                                   .glyphs = {{2, 4, 1, -1, {"#", "#"}}, {0, 4, 0, 1, {"####"}}}}));
    // Codes 0 to 2, code 1 a blank cell.
    EXPECT_EQ(written(font), (Bytes{0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40}));
}

TEST(RawWriter, RoundTripsACellFontWithItsCodes) {
    const BitmapFont font =
        with_codes(bitmap_font_of({.ascent = 3,
                                   .descent = 0,
                                   .glyphs = {{0, 9, 0, 0, {"#.......#", ".........", "#########"}},
                                              {1, 9, 3, 1, {"#.#"}}}}));
    // The descent of 0 matters: the reader puts the bottom row on the baseline, so a font with
    // rows below it would come back shifted up.
    const BitmapFont back = read_raw(written(font), {.cell_width = 9, .cell_height = 3});
    EXPECT_EQ(glyph_listing(back), glyph_listing(font));
}

TEST(RawWriter, RefusesWhatHasNoPlaceInTheCells) {
    const BitmapFont proportional =
        with_codes(bitmap_font_of({.glyphs = {{0, 4, 0, 0, {"#"}}, {1, 5, 0, 0, {"#"}}}}));
    EXPECT_EQ(refusal([&] { written(proportional); }),
              "its glyphs advance 4 and 5 pixels; raw glyph rows need one cell (make one with "
              "vtb2vtm)");
    // Left 1 and width 2 cover columns 1 and 2, while an advance of 2 leaves columns 0 and 1.
    const BitmapFont overhang =
        with_codes(bitmap_font_of({.ascent = 2, .descent = 0, .glyphs = {{7, 2, 1, 0, {"##"}}}}));
    EXPECT_EQ(refusal([&] { written(overhang); }),
              "the ink of code 0x07 reaches outside the 2x2 cell");
    const BitmapFont twice =
        with_codes(bitmap_font_of({.glyphs = {{3, 4, 0, 0, {"#"}}, {3, 4, 0, 0, {"#"}}}}));
    EXPECT_EQ(refusal([&] { written(twice); }), "two glyphs have code 0x03");
    const BitmapFont characters = bitmap_font_of({.glyphs = {{'A', 4, 0, 0, {"#"}}}});
    EXPECT_EQ(refusal([&] { written(characters); }), "a glyph has no code");
}

}  // namespace

/*
 * Checks the conversion to a VTB font and the bytes written for it. Source glyphs are drawn as
 * text pictures and packed into bitmaps, and the resulting images are unpacked into the same kind
 * of picture, so placement and padding can be compared by eye. Failures are compared by their full
 * message.
 */
#include "formats/vtb_import.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A source glyph from picture rows; its bitmap's bottom row `bottom` rows
// above the baseline (below it when negative).
SourceGlyph glyph(int advance, int left, int bottom, const std::vector<std::string>& rows) {
    SourceGlyph g;
    g.present = true;
    g.advance = advance;
    g.left = left;
    g.rows = static_cast<int>(rows.size());
    // Three rows with bottom 0 give top 3, so the last row lies on level 3 - 1 - 2 = 0.
    g.top = bottom + g.rows;
    // The first row sets the width for all; a shorter row after it would be read past its end.
    g.columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    const int stride = (g.columns + 7) / 8;
    g.bits.assign(static_cast<size_t>(stride * g.rows), 0);
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (rows[r][c] == '#')
                g.bits[static_cast<size_t>(r * stride + c / 8)] |=
                    static_cast<uint8_t>(0x80 >> (c % 8));
    return g;
}

// Draws the image over its full width and height, so padding shows as dots. A glyph without ink
// gives no rows.
std::vector<std::string> picture_of(const VtbGlyph& g) {
    std::vector<std::string> rows;
    const int stride = (g.width + 7) / 8;
    for (int r = 0; r < g.height; ++r) {
        std::string text;
        for (int c = 0; c < g.width; ++c)
            text +=
                (g.image[static_cast<size_t>(r * stride + c / 8)] >> (7 - c % 8) & 1) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

// Returns the message of the FormatError, or "made" when the conversion succeeds.
std::string refusal(const SourceFont& source, bool full_set) {
    try {
        vtb_from_source(source, full_set);
        return "made";
    } catch (const FormatError& error) {
        return error.what();
    }
}

TEST(VtbImport, StandsEveryImageOnTheBottomLine) {
    SourceFont source;
    source.descent = 2;
    source.glyphs['A'] = glyph(5, 0, 0, {".#.", "#.#", "###"});
    // Its ink spans levels 1 to -1; over the bottom line at -2 that makes 4 rows, the last one
    // blank.
    source.glyphs['g'] = glyph(4, 0, -1, {"##", ".#", "#."});  // one row below the baseline
    source.glyphs['\''] = glyph(2, 0, 4, {"#"});               // high above it
    source.glyphs[' '] = glyph(4, 0, 0, {});                   // no ink: its width kept
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(font.header.slot_rows, 7);  // the apostrophe, 6 rows above the bottom line
    EXPECT_EQ(header_row_bytes(font.header), 1);
    EXPECT_EQ(font.glyphs['A'].width, 5);
    EXPECT_EQ(picture_of(font.glyphs['A']),
              (std::vector<std::string>{".#...", "#.#..", "###..", ".....", "....."}));
    EXPECT_EQ(picture_of(font.glyphs['g']),
              (std::vector<std::string>{"##..", ".#..", "#...", "...."}));
    EXPECT_EQ(font.glyphs['\''].height, 7);
    EXPECT_EQ(font.glyphs[' '].width, 4);
    EXPECT_EQ(font.glyphs[' '].height, 0);
    EXPECT_EQ(font.widened, 0);
    // The set has 96 codes and four are given; 32 is among those, so the first one missing is 33.
    EXPECT_EQ(font.missing_codes.size(), 92u);
    EXPECT_EQ(font.missing_codes.front(), 33);
}

TEST(VtbImport, MovesTheBottomLineDownToTheLowestInk) {
    SourceFont source;
    source.descent = 1;
    source.glyphs['A'] = glyph(3, 0, 0, {"##"});
    // Its four rows reach from level 0 down to -3, past the descent of 1, so 'A' gains three blank
    // rows under its ink.
    source.glyphs['j'] = glyph(3, 0, -3, {"#", "#", "#", "#"});
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(picture_of(font.glyphs['A']), (std::vector<std::string>{"##.", "...", "...", "..."}));
    EXPECT_EQ(font.glyphs['j'].height, 4);
}

TEST(VtbImport, WidensGlyphsForInkOutsideTheirAdvance) {
    SourceFont source;
    source.glyphs['A'] = glyph(3, -2, 0, {"#...#"});  // two columns left of the origin
    // Ink in columns 1 to 3 needs 4 pixels, and the blank column 0 is kept.
    source.glyphs['B'] = glyph(2, 1, 0, {"###"});     // two columns past the advance
    source.glyphs['C'] = glyph(0, 0, 0, {"#"});       // a mark without advance
    // The ink is in column 2, inside the advance of 4, although the bitmap itself starts at column
    // 1.
    source.glyphs['D'] = glyph(4, 1, 0, {".#"});      // blank columns do not count
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(picture_of(font.glyphs['A']), (std::vector<std::string>{"#...#"}));
    EXPECT_EQ(picture_of(font.glyphs['B']), (std::vector<std::string>{".###"}));
    EXPECT_EQ(picture_of(font.glyphs['C']), (std::vector<std::string>{"#"}));
    EXPECT_EQ(picture_of(font.glyphs['D']), (std::vector<std::string>{"..#."}));
    EXPECT_EQ(font.widened, 3);
}

TEST(VtbImport, ChoosesTheGlyphSetAndWritesTheFile) {
    SourceFont source;
    source.glyphs['A'] = glyph(2, 0, 0, {"##"});
    EXPECT_FALSE(needs_full_set(source));
    // Code 1 lies outside 32..127, which is what asks for the full set.
    source.glyphs[1] = glyph(2, 0, 0, {"#."});
    EXPECT_TRUE(needs_full_set(source));

    const VtbFont font = vtb_from_source(source, true);
    std::vector<uint8_t> bytes;
    write_vtb(memory_sink(bytes), font);
    // Two header bytes, then a width, a height and a one-byte slot for each of the 256 codes.
    ASSERT_EQ(bytes.size(), 2u + 256 * 3);
    EXPECT_EQ(bytes[0], 0x81);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2 + 1], 2);                // width of code 1
    EXPECT_EQ(bytes[2 + 64 + 1], 1);           // its height
    EXPECT_EQ(bytes[2 + 128 + 1], 0x80);       // its slot
    // A block holds 64 widths, then 64 heights, then 64 slots. 'A' is code 65, the second of its
    // block, hence the + 1 below.
    const size_t second = 2 + 64 * 3;          // the block of 64..127
    EXPECT_EQ(bytes[second + 128 + 1], 0xC0);  // A
}

TEST(VtbImport, RefusesWhatAVtbFontCannotHold) {
    SourceFont wide;
    // The advance alone makes this glyph too wide; its ink is a single pixel.
    wide.glyphs['A'] = glyph(249, 0, 0, {"#"});
    SourceFont tall;
    tall.glyphs['A'] = glyph(1, 0, 0, {"#"});
    // Ink on level 255 over a bottom line at 0 takes 256 rows, one too many.
    tall.glyphs['B'] = glyph(1, 0, 255, {"#"});
    SourceFont empty;
    empty.glyphs['A'] = glyph(3, 0, 0, {"..."});
    SourceFont big_slots;
    // 248 pixels are 31 bytes, and 30 such rows make a slot of 930 bytes.
    big_slots.glyphs['A'] = glyph(248, 0, 0, std::vector<std::string>(30, std::string(248, '#')));
    EXPECT_EQ(refusal(wide, false),
              "the glyph of code 0x41 is 249 pixels wide; a VTB glyph is at most 248");
    EXPECT_EQ(refusal(tall, false),
              "the font is 256 rows tall (code 0x42); a VTB font holds at most 255");
    EXPECT_EQ(refusal(empty, false),
              "none of the codes has a glyph with ink, so there is no font to write");
    EXPECT_EQ(refusal(big_slots, false),
              "its glyphs need slots of 930 bytes, more than a VTB font of 96 glyphs holds (680)");
    // The full set is split into blocks of 64 glyphs, whose slots may take up to 1021 bytes, so
    // the same glyph fits.
    EXPECT_EQ(refusal(big_slots, true), "made");
}

}  // namespace

#include "formats/psf_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bitmap_font_fixtures.h"
#include "testing/format_refusal.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes written(const BitmapFont& font, bool version_1 = false) {
    Bytes bytes;
    (version_1 ? write_psf1 : write_psf2)(memory_sink(bytes), font, {});
    return bytes;
}

uint32_t little32(const Bytes& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                 bytes[at + 3] << 24);
}

Bytes slice(const Bytes& bytes, size_t at, size_t count) {
    return Bytes(bytes.begin() + static_cast<long>(at),
                 bytes.begin() + static_cast<long>(at + count));
}

// A font of one width on a cell of 3 rows above the baseline and 1 below:
// 'A' a row of ink from the cell's left, 'B' a pixel on the baseline's row
// below, at the width's last column.
BitmapFont cell_font(int width) {
    const std::string row(static_cast<size_t>(width), '#');
    BitmapFont font =
        bitmap_font_of({.ascent = 3,
                        .descent = 1,
                        .glyphs = {{'A', width, 0, 2, {row}}, {'B', width, width - 1, -1, {"#"}}}});
    for (BitmapGlyph& glyph : font.glyphs) glyph.code = glyph.character;
    return font;
}

TEST(PsfWriter, HeaderAndCellsOfEachWidth) {
    for (const int width : {8, 12, 16}) {
        SCOPED_TRACE(width);
        const Bytes bytes = written(cell_font(width));
        const uint32_t stride = (static_cast<uint32_t>(width) + 7) / 8, cell = stride * 4;
        ASSERT_GE(bytes.size(), 32 + 256 * cell);
        EXPECT_EQ(slice(bytes, 0, 4), (Bytes{0x72, 0xB5, 0x4A, 0x86}));
        EXPECT_EQ(little32(bytes, 4), 0u);     // version
        EXPECT_EQ(little32(bytes, 8), 32u);    // header size
        EXPECT_EQ(little32(bytes, 12), 1u);    // a Unicode table
        EXPECT_EQ(little32(bytes, 16), 256u);  // glyphs
        EXPECT_EQ(little32(bytes, 20), cell);  // bytes a glyph
        EXPECT_EQ(little32(bytes, 24), 4u);    // rows
        EXPECT_EQ(little32(bytes, 28), static_cast<uint32_t>(width));
        // A's row is the cell's top one; B's pixel the last column of the bottom row.
        Bytes a(cell, 0), b(cell, 0);
        for (int x = 0; x < width; ++x)
            a[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> x % 8);
        b[3 * stride + static_cast<size_t>((width - 1) / 8)] =
            static_cast<uint8_t>(0x80 >> (width - 1) % 8);
        EXPECT_EQ(slice(bytes, 32 + 'A' * cell, cell), a);
        EXPECT_EQ(slice(bytes, 32 + 'B' * cell, cell), b);
        EXPECT_EQ(slice(bytes, 32 + 'C' * cell, cell), Bytes(cell, 0));
    }
}

TEST(PsfWriter, UnicodeTableListsEverySlotsCharacters) {
    // A second glyph of code 'A' and the same image (a PSF read lists one
    // glyph once for each character) shares A's slot; one of code 'B' and
    // another image, and one without a code, take the first free slots.
    BitmapFont font = cell_font(8);
    BitmapGlyph alpha = font.glyphs[0], other_b = font.glyphs[1], smiley = font.glyphs[1];
    alpha.character = 0x391;
    other_b.character = 0x432;
    other_b.left = 0;
    smiley.character = 0x1F600;
    smiley.code = no_key;
    font.glyphs.insert(font.glyphs.end(), {alpha, other_b, smiley});

    const Bytes psf2 = written(font);
    const size_t table2 = 32 + 256 * 4;
    ASSERT_EQ(psf2.size(), table2 + 256 + 3 + 1 + 2 + 4);
    EXPECT_EQ(slice(psf2, table2, 8), (Bytes{0xD0, 0xB2, 0xFF, 0xF0, 0x9F, 0x98, 0x80, 0xFF}));
    EXPECT_EQ(slice(psf2, table2 + 8 + 0x3E, 6), (Bytes{0xFF, 'A', 0xCE, 0x91, 0xFF, 'B'}));
    EXPECT_EQ(slice(psf2, 32, 4), (Bytes{0, 0, 0, 0x80}));  // slot 0: B's other image

    // PSF1: a header of 4 bytes, the table in UCS-2, characters past U+FFFF left out.
    const Bytes psf1 = written(font, true);
    const size_t table1 = 4 + 256 * 4;
    EXPECT_EQ(slice(psf1, 0, 4), (Bytes{0x36, 0x04, 0x02, 4}));
    ASSERT_EQ(psf1.size(), table1 + 256 * 2 + 4 * 2);
    EXPECT_EQ(slice(psf1, table1, 6), (Bytes{0x32, 0x04, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(slice(psf1, table1 + 0x41 * 2 + 2, 8),
              (Bytes{'A', 0, 0x91, 0x03, 0xFF, 0xFF, 'B', 0}));
}

TEST(PsfWriter, SlotsGrowWhereTheGlyphsNeedThem) {
    // Codes 0 to 299 each keep their slot: PSF2 has 300, PSF1 512.
    const BitmapGlyph a = cell_font(8).glyphs.front();
    BitmapFont font = cell_font(8);
    font.glyphs.clear();
    for (int32_t code = 0; code < 300; ++code) {
        font.glyphs.push_back(a);
        font.glyphs.back().code = code;
        font.glyphs.back().character = 0x4000 + code;
    }
    const Bytes psf2 = written(font);
    EXPECT_EQ(little32(psf2, 16), 300u);
    EXPECT_EQ(slice(psf2, 32 + 300 * 4 + 'A' * 4, 4), (Bytes{0xE4, 0x81, 0x81, 0xFF}));
    const Bytes psf1 = written(font, true);
    EXPECT_EQ(slice(psf1, 0, 4), (Bytes{0x36, 0x04, 0x03, 4}));
    EXPECT_EQ(psf1.size(), 4 + 512 * 4 + 512 * 2 + 300 * 2);
}

TEST(PsfWriter, RefusesWhatAConsoleFontCannotHold) {
    BitmapFont proportional = cell_font(8);
    proportional.glyphs[1].advance = 6;
    BitmapFont flat = cell_font(8);
    flat.ascent = flat.descent = 0;
    BitmapFont low = cell_font(8);
    low.glyphs[1].bottom = -2;  // a row under the cell
    BitmapFont high = cell_font(8);
    high.ascent = 256;
    BitmapFont many = cell_font(8);
    for (int32_t code = 2; code < 513; ++code) {
        many.glyphs.push_back(many.glyphs.front());
        many.glyphs.back().code = 0x100 + code;
    }
    const struct {
        const char* what;
        BitmapFont font;
        bool version_1;
        const char* reason;
    } cases[] = {
        {"two widths", proportional, false,
         "its glyphs are 6 to 8 pixels wide; a console font needs one width (make one with "
         "vtb2vtm)"},
        {"no rows", flat, false, "its cell is 8 x 0 pixels; a PSF glyph has at least one pixel"},
        {"ink under the cell", low, false, "the ink of code 0x42 reaches outside the 8 x 4 cell"},
        {"PSF1 257 rows", high, true,
         "its cell is 257 rows high; PSF1 holds at most 255 (write PSF2 instead)"},
        {"PSF1 12 wide", cell_font(12), true,
         "its glyphs are 12 pixels wide; PSF1 holds only 8 (write PSF2 instead)"},
        {"PSF1 of 513 glyphs", many, true,
         "it has 513 glyphs; PSF1 holds at most 512 (write PSF2 instead)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_format_error([&] { written(c.font, c.version_1); }, c.reason);
    }
}

}  // namespace

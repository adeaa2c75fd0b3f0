/*
 * Tests the .fnt reader and writer by sending small drawn fonts through write_fnt and read_fnt and
 * comparing the glyphs as text listings. FreeType reads some of the same bytes as a second
 * opinion, which catches mistakes the writer and reader would share. The remaining tests cover the
 * character set byte and the refusals, whose messages are matched by a part of their text.
 */
#include "formats/fnt_format.h"

#include <gtest/gtest.h>

#include "testing/bitmap_font_fixtures.h"
#include "testing/format_refusal.h"
#include "testing/freetype_font.h"

namespace {

std::vector<uint8_t> written(const BitmapFont& font) {
    std::vector<uint8_t> bytes;
    write_fnt(memory_sink(bytes), font, {});
    return bytes;
}

// The fixture's pictures keyed by their codes, as the command hands a .fnt
// writer the glyphs it placed in a code page.
BitmapFont coded_font(const SourcePicture& picture, const char* code_page = "CP1252") {
    BitmapFont font = bitmap_font_of(picture);
    for (BitmapGlyph& glyph : font.glyphs) std::swap(glyph.code, glyph.character);
    font.code_page = code_page;
    return font;
}

// Glyphs of one cell (ascent 3, descent 1) and varied widths, codes 0x41 to 0x43.
SourcePicture cell_picture() {
    // The glyphs fill the cell's 4 rows exactly, so nothing is shifted or grown. The third is 9
    // pixels wide and needs a second strip, whose order a single-strip glyph could not test.
    return {.ascent = 3,
            .descent = 1,
            .glyphs = {{0x41, 4, 0, -1, {".##.", "#..#", "####", "#..#"}},
                       {0x42, 3, 0, -1, {"##.", "###", "#.#", "##."}},
                       {0x43, 9, 0, -1, {"#.......#", "........#", ".........", "#########"}}}};
}

// What FreeType reads, keyed by code: it maps some character sets' codes
// to Unicode as they are, and some not.
BitmapFont freetype_by_code(std::span<const uint8_t> bytes) {
    BitmapFont font = freetype_font(bytes);
    // Glyphs that already have a code are left alone; only those known by character alone are
    // swapped.
    for (BitmapGlyph& glyph : font.glyphs)
        if (glyph.code == no_key) std::swap(glyph.code, glyph.character);
    return font;
}

uint32_t le16(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

TEST(FntFormat, GlyphsOfOneCellComeBackAndFreeTypeReadsThemAlike) {
    const BitmapFont font = coded_font(cell_picture());
    const std::vector<uint8_t> bytes = written(font);
    // The version is the header's first two bytes, low byte first; this font is far below the
    // limit of version 2.
    EXPECT_EQ(le16(bytes, 0), 0x200u);
    EXPECT_TRUE(fnt_recognises(bytes));

    const BitmapFont back = read_fnt(bytes, {});
    EXPECT_EQ(glyph_listing(back), glyph_listing(font));
    EXPECT_EQ(back.ascent, 3);
    EXPECT_EQ(back.descent, 1);
    EXPECT_EQ(back.family, "Fixture");
    EXPECT_EQ(back.style, "Regular");
    EXPECT_EQ(back.code_page, "CP1252");
    // The widths 4, 3 and 9 differ, so the reader cannot call it a character cell font.
    EXPECT_EQ(back.spacing, Spacing::proportional);

    EXPECT_EQ(glyph_listing(freetype_by_code(bytes)), glyph_listing(font));
    EXPECT_EQ(freetype_font(bytes).family, "Fixture");
}

TEST(FntFormat, InkOutsideTheAdvanceWidensTheGlyphAndInkOutsideTheCellGrowsIt) {
    // Ink one column left of the origin and past the advance of 3, and a
    // row above the font's ascent of 3.
    const BitmapFont font = coded_font(
        {.ascent = 3,
         .descent = 1,
         .glyphs = {{0x41, 3, -1, 0, {"#....", ".....", ".#..#"}}, {0x42, 3, 0, 0, {"#"}}}});
    // Glyph 65 has ink from column -1 to 3, so it moves right by 1 and gets a width of 5. Glyph 66
    // has no ink outside its advance and keeps its 3 columns.
    const BitmapFont back = read_fnt(written(font), {});
    EXPECT_EQ(glyph_listing(back),
              "- code 65 advance 5 ink 0,0 5x3 #..../...../.#..#\n"
              "- code 66 advance 3 ink 0,0 1x1 #\n");
    EXPECT_EQ(back.ascent, 3);
    EXPECT_EQ(back.descent, 1);
    // The drawing has 3 rows, but a glyph read back always has the height of the cell, ascent 3
    // plus descent 1.
    EXPECT_EQ(back.glyphs[0].height, 4);

    const BitmapFont tall =
        coded_font({.ascent = 2, .descent = 1, .glyphs = {{0x41, 2, 0, 1, {"#", "#", "#"}}}});
    // The ink covers rows 1 to 3 above the baseline, so the ascent grows from 2 to 4, while the
    // descent stays as given.
    const BitmapFont tall_back = read_fnt(written(tall), {});
    EXPECT_EQ(tall_back.ascent, 4);
    EXPECT_EQ(glyph_listing(tall_back), "- code 65 advance 2 ink 0,1 1x3 #/#/#\n");
}

TEST(FntFormat, CodesBetweenGlyphsGetBlankGlyphsOfTheNarrowestWidth) {
    SourcePicture picture = cell_picture();
    picture.glyphs[2].code = 0x45;  // 0x43 and 0x44 between
    const BitmapFont back = read_fnt(written(coded_font(picture)), {});
    // Codes 0x41 to 0x45 make five glyphs: three drawn and two filled in.
    ASSERT_EQ(back.glyphs.size(), 5u);
    EXPECT_EQ(back.glyphs[2].code, 0x43);
    EXPECT_EQ(back.glyphs[2].advance, 3);
    // glyph_listing takes a font, so the gap glyph is put in one of its own to show that it has no
    // ink.
    BitmapFont gap;
    gap.glyphs = {back.glyphs[2]};
    EXPECT_EQ(glyph_listing(gap), "- code 67 advance 3 ink none\n");
}

TEST(FntFormat, AFontPast64KiBIsVersion3AndReadsBack) {
    // 42 glyphs of 64 x 200 pixels: 67,200 bytes of bits.
    SourcePicture picture{.ascent = 150, .descent = 50, .glyphs = {}};
    for (uint32_t code = 0; code < 42; ++code) {
        std::vector<std::string> rows(200, std::string(64, '.'));
        // A different pixel on the diagonal for each glyph, so that a wrong offset, or rows and
        // strips mixed up, changes the listing. Codes up to 41 reach into the sixth strip.
        rows[code][code] = '#';
        picture.glyphs.push_back({code + 0x30, 64, 0, -50, rows});
    }
    const BitmapFont font = coded_font(picture);
    const std::vector<uint8_t> bytes = written(font);
    // The bits alone exceed the 65,535 bytes a 16-bit offset can reach, which forces the longer
    // header and the 4-byte offsets.
    EXPECT_EQ(le16(bytes, 0), 0x300u);
    EXPECT_EQ(glyph_listing(read_fnt(bytes, {})), glyph_listing(font));
    EXPECT_EQ(glyph_listing(freetype_by_code(bytes)), glyph_listing(font));
}

TEST(FntFormat, TheCharacterSetNamesTheCodePage) {
    // The name read back is the table's, not the one written: case and other names are lost,
    // Latin-1 returns as CP1252, and an empty name goes out as the OEM set and returns as CP437.
    const struct {
        const char* written;
        uint8_t charset;
        const char* read;
    } cases[] = {{"CP1251", 204, "CP1251"},
                 {"cp437", 255, "CP437"},
                 {"IBM437", 255, "CP437"},  // another name of the same page
                 {"ISO-8859-1", 0, "CP1252"},
                 {"", 255, "CP437"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::vector<uint8_t> bytes = written(coded_font(cell_picture(), c.written));
        // Byte 85 of the header holds the character set.
        EXPECT_EQ(bytes[85], c.charset);
        EXPECT_EQ(read_fnt(bytes, {}).code_page, c.read);
    }
}

TEST(FntFormat, OurReaderAndFreeTypeAgreeOnTheFixture) {
    const SourcePicture picture{
        .ascent = 5,
        .descent = 2,
        .glyphs = {{'A', 5, 0, -2, {".##..", "#..#.", "####.", "#..#.", "#..#.", ".....", "....."}},
                   {'C', 3, 0, -2, {"###", "#..", "#..", "#..", "###", "...", "..."}}}};
    const std::vector<uint8_t> bytes = fnt_bytes(picture, 255);
    // Character set 255 was asked for above, so the reader has to name the page CP437.
    const BitmapFont ours = read_fnt(bytes, {});
    EXPECT_EQ(ours.code_page, "CP437");
    EXPECT_EQ(ours.glyphs.size(), 3u);  // B blank between
    EXPECT_EQ(glyph_listing(ours), glyph_listing(freetype_font(bytes)));
}

// Each case changes the code and advance of the second glyph only. 0x44 is a free code, used where
// the code itself is not in question, while 0x41 collides with the first glyph.
TEST(FntFormat, RefusesWhatItCannotWrite) {
    const struct {
        const char* what;
        int32_t code;
        int advance;
        const char* code_page;
        const char* reason;
    } cases[] = {
        {"no code", no_key, 3, "CP1252", "a .fnt glyph has a code of 0 to 255, and one has none"},
        {"a code past 255", 300, 3, "CP1252",
         "a .fnt glyph has a code of 0 to 255, and one has 300"},
        {"a code twice", 0x41, 3, "CP1252", "code 65 has two glyphs"},
        {"a page without a charset", 0x44, 3, "KOI8-R", "none is KOI8-R"},
        {"a glyph too wide", 0x44, 70000, "CP1252",
         "the glyph of code 68 is 70000 pixels wide; a .fnt glyph is at most 65,535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The code page is set for the whole font, so KOI8-R is refused although its glyphs are
        // fine.
        BitmapFont font = coded_font(cell_picture(), c.code_page);
        font.glyphs[1].code = c.code;
        font.glyphs[1].advance = c.advance;
        expect_format_error([&] { written(font); }, c.reason);
    }
}

TEST(FntFormat, RefusesDamagedFiles) {
    const std::vector<uint8_t> good = written(coded_font(cell_picture()));
    // Changes a single byte in a copy of the good file, which itself stays untouched for the next
    // case.
    const auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Byte 1 is the version's high byte, so 0x200 turns into 0x100. Byte 96 is the last code: 65
    // to 255 makes 191 entries, and 118 + 191 * 4 = 882 lies past the file's 158 bytes.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"a short header", std::vector<uint8_t>(good.begin(), good.begin() + 100),
         "fewer than a .fnt header's 118"},
        {"version 1", with(1, 1), "no .fnt of version 2 or 3"},
        {"a vector font", with(66, 1), "a vector font"},
        {"no rows", with(88, 0), "cell of 0 rows"},
        {"a glyph past the end", with(118 + 3, 0xFF), "reaches past the file's"},
        {"a table past the end", with(96, 0xFF), "its table of 191 glyphs reaches past"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_format_error([&] { read_fnt(c.bytes, {}); }, c.reason);
    }
}

}  // namespace

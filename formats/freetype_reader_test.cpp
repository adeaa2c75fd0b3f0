#include "formats/freetype_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/format_table.h"
#include "formats/placed_font_fixture.h"
#include "testing/source_fixtures.h"
#include "testing/temp_files.h"

namespace {

std::span<const uint8_t> as_bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A glyph's bitmap as the picture rows it was made from.
std::vector<std::string> picture_of(const PlacedGlyph& glyph) {
    std::vector<std::string> rows;
    for (int row = 0; row < glyph.rows; ++row) {
        std::string text;
        for (int column = 0; column < glyph.columns; ++column)
            text += source_pixel(glyph, column, row) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

// Characters a Unicode font of the tests holds: A, é, ß, ☺ and ─, each with
// a picture of its own.
SourcePicture unicode_font() {
    return {.glyphs = {{0x41, 6, 0, 0, {".##.", "#..#", "####", "#..#"}},
                       {0xE9, 5, 0, 0, {"..#", ".#.", "###", "#.."}},
                       {0xDF, 5, 0, -2, {"##.", "#.#", "##.", "#.."}},
                       {0x263A, 8, 0, 1, {"#....#", ".####."}},
                       {0x2500, 8, -1, 3, {"##########"}}}};
}

TEST(FreeTypeReader, PlacesUnicodeGlyphsThroughTheCodePage) {
    const std::string bdf = bdf_text(unicode_font());
    const PlacedFont cp437 = placed(read_freetype(as_bytes(bdf), {}), *code_page("CP437"));
    EXPECT_TRUE(cp437.keyed_by_unicode);
    EXPECT_EQ(cp437.descent, 4);
    ASSERT_TRUE(cp437.glyphs[1].present);  // ☺
    EXPECT_EQ(picture_of(cp437.glyphs[1]), (std::vector<std::string>{"#....#", ".####."}));
    EXPECT_EQ(cp437.glyphs[1].top, 3);
    ASSERT_TRUE(cp437.glyphs[196].present);  // ─
    EXPECT_EQ(cp437.glyphs[196].left, -1);
    EXPECT_EQ(cp437.glyphs[196].advance, 8);
    ASSERT_TRUE(cp437.glyphs[225].present);  // ß
    EXPECT_EQ(cp437.glyphs[225].top, 2);
    EXPECT_FALSE(cp437.glyphs[233].present);  // Θ: not in the font

    const PlacedFont latin1 = placed(read_freetype(as_bytes(bdf), {}), *code_page("ISO-8859-1"));
    ASSERT_TRUE(latin1.glyphs[233].present);  // é
    EXPECT_EQ(picture_of(latin1.glyphs[233]),
              (std::vector<std::string>{"..#", ".#.", "###", "#.."}));
    EXPECT_EQ(picture_of(latin1.glyphs[0x41]), picture_of(cp437.glyphs[0x41]));
    EXPECT_FALSE(latin1.glyphs[1].present);
}

// FreeType leaves the only map of such a font unselected; read without
// selecting it, every code would get the font's default glyph.
TEST(FreeTypeReader, KeepsTheOwnCodesOfAFontWithoutUnicode) {
    SourcePicture font{.registry = "IBM",
                       .encoding = "CP437",
                       .glyphs = {{1, 8, 0, 0, {"#.#", ".#."}}, {0x41, 6, 0, 0, {"###"}}}};
    const PlacedFont source =
        placed(read_freetype(as_bytes(bdf_text(font)), {}), *code_page("CP1252"));
    EXPECT_FALSE(source.keyed_by_unicode);
    EXPECT_TRUE(same_characters(*code_page(source.own_encoding), *code_page("CP437")));
    ASSERT_TRUE(source.glyphs[1].present);
    EXPECT_EQ(picture_of(source.glyphs[1]), (std::vector<std::string>{"#.#", ".#."}));
    EXPECT_EQ(picture_of(source.glyphs[0x41]), (std::vector<std::string>{"###"}));
    EXPECT_FALSE(source.glyphs[2].present);
}

TEST(FreeTypeReader, ReadsAWindowsFnt) {
    SourcePicture font{
        .ascent = 3,
        .descent = 1,
        .glyphs = {{0x01, 9, 0, -1, {".........", "#.......#", ".#######.", "........."}},
                   {0x41, 4, 0, -1, {".##.", "#..#", "####", "...."}}}};
    const std::vector<uint8_t> fnt = fnt_bytes(font, 255);
    const PlacedFont source = placed(read_freetype(fnt, {}), *code_page("ISO-8859-1"));
    EXPECT_FALSE(source.keyed_by_unicode);
    EXPECT_EQ(source.own_encoding, "CP437");
    EXPECT_EQ(source.descent, 1);
    ASSERT_TRUE(source.glyphs[1].present);
    EXPECT_EQ(source.glyphs[1].advance, 9);
    EXPECT_EQ(source.glyphs[1].top, 3);
    EXPECT_EQ(picture_of(source.glyphs[1])[1], "#.......#");
    EXPECT_EQ(picture_of(source.glyphs[0x41])[0], ".##.");
    EXPECT_TRUE(source.glyphs[0x20].present);  // a blank code between the two
    EXPECT_FALSE(source.glyphs[0x42].present);
}

TEST(FreeTypeReader, ReadsTheSameGlyphsFromAPcf) {
    if (std::system("command -v bdftopcf >/dev/null") != 0)
        GTEST_SKIP() << "bdftopcf is not installed (Debian package xfonts-utils)";
    const auto directory = make_temp_directory("pcf");
    const std::string bdf = bdf_text(unicode_font());
    write_file_bytes(directory / "f.bdf", as_bytes(bdf));
    const std::string command = "bdftopcf -o '" + (directory / "f.pcf").string() + "' '" +
                                (directory / "f.bdf").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<uint8_t> pcf = read_file_bytes(directory / "f.pcf");
    std::filesystem::remove_all(directory);
    const CodePage page = *code_page("CP437");
    const PlacedFont from_pcf = placed(read_freetype(pcf, {}), page);
    const PlacedFont from_bdf = placed(read_freetype(as_bytes(bdf), {}), page);
    EXPECT_EQ(from_pcf.descent, from_bdf.descent);
    for (int code = 0; code < 256; ++code) {
        ASSERT_EQ(from_pcf.glyphs[code].present, from_bdf.glyphs[code].present) << code;
        EXPECT_EQ(picture_of(from_pcf.glyphs[code]), picture_of(from_bdf.glyphs[code])) << code;
        EXPECT_EQ(from_pcf.glyphs[code].left, from_bdf.glyphs[code].left) << code;
        EXPECT_EQ(from_pcf.glyphs[code].top, from_bdf.glyphs[code].top) << code;
    }
}

// Through the table, which names the formats vtfont reads when FreeType
// takes the bytes for none.
TEST(FreeTypeReader, RefusesGreyStrikesAndOtherBytes) {
    SourcePicture grey = unicode_font();
    grey.bits_per_pixel = 2;
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {bdf_text(grey), "shades of grey"},
        {"hello, world\n",
         "it is no font vtfont reads (BDF, PCF, .fon/.fnt, .otb, PSF, .hex), or a damaged one: "
         "FreeType error 0x"},
        {"", "FreeType error"},
    };
    for (const auto& c : cases) {
        try {
            read_font(as_bytes(c.bytes), "", nullptr, {});
            ADD_FAILURE() << "read: " << c.reason;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace

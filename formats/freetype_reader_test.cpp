#include "formats/freetype_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "formats/format_table.h"
#include "formats/placed_font_fixture.h"
#include "testing/bitmap_font_fixtures.h"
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

// One glyph's line of glyph_listing.
std::string listed_alone(const BitmapGlyph& glyph) {
    BitmapFont font;
    font.glyphs = {glyph};
    return glyph_listing(font);
}

// A listing line without its ink's bottom ("ink 1,0 8x11" as "ink 1 8x11").
std::string without_bottom(const std::string& line) {
    const size_t ink = line.find(" ink ");
    const size_t comma = line.find(',', ink);
    const size_t space = line.find(' ', comma);
    return ink == std::string::npos || comma == std::string::npos
               ? line
               : line.substr(0, comma) + line.substr(space);
}

// Whether the bitmap's top or bottom row holds no ink.
bool has_blank_edge_row(const BitmapGlyph& glyph) {
    if (glyph.height == 0) return false;
    const size_t stride = glyph.bits.size() / static_cast<size_t>(glyph.height);
    const auto blank = [&](size_t row) {
        const auto begin = glyph.bits.begin() + static_cast<long>(row * stride);
        return std::all_of(begin, begin + static_cast<long>(stride),
                           [](uint8_t b) { return b == 0; });
    };
    return blank(0) || blank(static_cast<size_t>(glyph.height) - 1);
}

const char dejavu_mono[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Every glyph otf2bdf draws of the font at 16 pixels, ours the same: advance,
// ink box and pixels; and ours also holds the characters it leaves out.
TEST(FreeTypeReader, RasterisesAnOutlineFontAsOtf2bdfDoes) {
    if (!std::filesystem::exists(dejavu_mono) || std::system("command -v otf2bdf >/dev/null") != 0)
        GTEST_SKIP() << "otf2bdf or DejaVu Sans Mono is missing (Debian packages otf2bdf, "
                        "fonts-dejavu-core)";
    const auto directory = make_temp_directory("outline");
    const std::string command = std::string("otf2bdf -p 16 -r 72 '") + dejavu_mono + "' -o '" +
                                (directory / "dv.bdf").string() + "'";
    std::system(command.c_str());  // its exit status is not 0 even when it writes the font
    const BitmapFont theirs =
        read_font(read_file_bytes(directory / "dv.bdf"), "dv.bdf", nullptr, {});
    std::filesystem::remove_all(directory);
    const BitmapFont ours =
        read_font(read_file_bytes(dejavu_mono), dejavu_mono, nullptr, {.size = 16});
    EXPECT_EQ(ours.pixel_size, 16);
    EXPECT_EQ(ours.spacing, Spacing::monospaced);
    ASSERT_GT(theirs.glyphs.size(), 3000u);
    std::map<int32_t, const BitmapGlyph*> by_character;
    for (const BitmapGlyph& glyph : ours.glyphs) by_character[glyph.character] = &glyph;
    int shifted = 0;
    for (const BitmapGlyph& glyph : theirs.glyphs) {
        const auto found = by_character.find(glyph.character);
        ASSERT_NE(found, by_character.end()) << glyph.character;
        const std::string mine = listed_alone(*found->second);
        const std::string other = listed_alone(glyph);
        // otf2bdf drops a blank first or last row of FreeType's bitmap but
        // keeps the other edge where it was, moving the ink a row; the
        // pixels, advance and left offset stay its own.
        if (mine != other && has_blank_edge_row(*found->second)) {
            EXPECT_EQ(without_bottom(mine), without_bottom(other));
            ++shifted;
        } else {
            EXPECT_EQ(mine, other);
        }
    }
    EXPECT_LT(shifted, 200);  // 137 glyphs of 3,259 today
    EXPECT_GE(ours.glyphs.size(), theirs.glyphs.size());
}

TEST(FreeTypeReader, AnOutlineFontNeedsASize) {
    if (!std::filesystem::exists(dejavu_mono)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    const std::vector<uint8_t> bytes = read_file_bytes(dejavu_mono);
    for (const int size : {-1, 0, 5000}) {
        try {
            read_freetype(bytes, {.size = size});
            ADD_FAILURE() << "read at " << size;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find("--size"), std::string::npos) << error.what();
        }
    }
}

// A colour (emoji) strike is refused as colour, not as the grey FreeType
// would make of it.
TEST(FreeTypeReader, RefusesAColourStrikeAsColour) {
    const char emoji[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (!std::filesystem::exists(emoji)) GTEST_SKIP() << "fonts-noto-color-emoji is missing";
    try {
        read_font(read_file_bytes(emoji), emoji, nullptr, {});
        ADD_FAILURE() << "read a colour strike";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "its strike is in colour; only one-bit strikes are read");
    }
}

// Through the table, which names the formats vtfont reads when FreeType
// takes the bytes for none.
TEST(FreeTypeReader, RefusesGreyStrikesAndOtherBytes) {
    SourcePicture grey = unicode_font();
    grey.bits_per_pixel = 2;
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {bdf_text(grey), "shades of grey"},
        {"hello, world\n", "it is no font vtfont reads (" +
                               format_list(imported_format, FormatShown::labels, ", ") +
                               "), or a damaged one: FreeType error 0x"},
        {"", "empty file"},  // said before FreeType would call it an invalid argument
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

#include "formats/format_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/compression.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/temp_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A font every writer takes: 8 wide, in cells of 14 rows above the
// baseline and 2 below, ink off the origin and below the baseline, and a
// character beyond the BMP; in character order, as the readers give it.
BitmapFont cell_font() {
    BitmapFont font =
        bitmap_font_of({.ascent = 14,
                        .descent = 2,
                        .glyphs = {{0x20, 8, 0, 0, {}},
                                   {0x41, 8, 1, 0, {".##.", "#..#", "####", "#..#"}},
                                   {0x67, 8, 0, -2, {".##", "#.#", ".##", "..#", "##."}},
                                   {0x2500, 8, 0, 3, {"########"}},
                                   {0x1F600, 8, 2, 10, {"#..#", "....", "####"}}}});
    return font;
}

// The font as written by a row and read back through the table, which
// finds the format by the bytes or the name.
BitmapFont round_trip(const FontFormat& format, const BitmapFont& font, const std::string& name) {
    Bytes bytes;
    write_font(format, memory_sink(bytes), font, {.out_name = name, .glyph_set = 0});
    return read_font(bytes, name, nullptr, {});
}

// The glyphs with a character, without the codes a format of codes gives
// every glyph (and without a PSF's blank slots); PSF, without a baseline,
// stands its cells on it.
std::string listing_of(BitmapFont font, int rise) {
    std::erase_if(font.glyphs, [](const BitmapGlyph& glyph) { return glyph.character == no_key; });
    for (BitmapGlyph& glyph : font.glyphs) {
        glyph.code = no_key;
        glyph.bottom += rise;
    }
    return glyph_listing(font);
}

TEST(FormatTable, EveryWriterIsReadBackPlainAndGzipped) {
    const BitmapFont font = cell_font();
    const struct {
        const char* format;
        const char* name;
        int rise;  // rows the read-back glyphs stand higher
    } cases[] = {
        {"bdf", "x.bdf", 0}, {"otb", "x.otb", 0}, {"hex", "x.hex", 0},
        {"psf", "x.psf", 2}, {"psf1", "x", 2},
    };
    for (const auto& c : cases) {
        const FontFormat& format = *format_named(c.format);
        BitmapFont expected = font;
        if (std::string(c.format) == "psf1")  // its table holds only the BMP
            expected.glyphs.back().character = no_key;
        for (const std::string& name : {std::string(c.name), std::string(c.name) + ".gz"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(listing_of(round_trip(format, font, name), 0), listing_of(expected, c.rise));
        }
    }
}

// A BDF's properties worth keeping come through FreeType and go out again:
// vtfont's own FOUNDRY and WEIGHT_NAME give way to the font's.
TEST(FormatTable, CarriesBdfPropertiesThrough) {
    BitmapFont font = cell_font();
    font.properties = {
        {"FOUNDRY", "Misc"}, {"WEIGHT_NAME", "Bold"}, {"COPYRIGHT", "Public \"domain\""}};
    const BitmapFont back = round_trip(*format_named("bdf"), font, "x.bdf");
    EXPECT_EQ(back.properties, (std::vector<std::pair<std::string, std::string>>{
                                   {"FOUNDRY", "Misc"},
                                   {"WEIGHT_NAME", "Bold"},
                                   {"SLANT", "R"},  // as written by default
                                   {"SETWIDTH_NAME", "Normal"},
                                   {"COPYRIGHT", "Public \"domain\""}}));
    Bytes bdf;
    write_font(*format_named("bdf"), memory_sink(bdf), back, {.out_name = "", .glyph_set = 0});
    const std::string text(bdf.begin(), bdf.end());
    EXPECT_NE(text.find("FONT -Misc-Fixture-Bold-R-Normal--16-160-72-72-C-80-ISO10646-1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("STARTPROPERTIES 17\n"), std::string::npos);
}

// A name or a property with a newline would end its BDF line early.
TEST(FormatTable, BdfNamesAndPropertiesStayOnTheirLines) {
    BitmapFont font = cell_font();
    font.family = "Two\nLines";
    font.properties = {{"COPYRIGHT", "a\nb\tc"}};
    const BitmapFont back = round_trip(*format_named("bdf"), font, "x.bdf");
    EXPECT_EQ(back.family, "Two Lines");
    EXPECT_EQ(back.properties.back(), (std::pair<std::string, std::string>{"COPYRIGHT", "a b c"}));
}

TEST(FormatTable, FindsRowsByNameEndingAndBytes) {
    const Bytes psf = {0x36, 0x04, 0, 8};
    const struct {
        Bytes bytes;
        std::string file;
        const char* row;  // null: none
    } cases[] = {
        {psf, "font.hex", "psf"},                          // the bytes decide
        {bytes_of("STARTFONT 2.1\n"), "font.txt", "bdf"},  // what the ending says
        {bytes_of("0041:00\n"), "", "hex"},
        {bytes_of("garbage"), "FONT.HEX", "hex"},  // the ending, when the bytes cannot
        {bytes_of("garbage"), "font.psfu.gz", "psf"},
        {bytes_of("garbage"), "console.fnt", "fnt"},
        {bytes_of("garbage"), "font.txt", nullptr},
    };
    for (const auto& c : cases) {
        const FontFormat* found = format_of(c.bytes, c.file);
        EXPECT_STREQ(found ? found->name : nullptr, c.row) << c.file;
    }
    EXPECT_EQ(format_named("psf1")->read, nullptr);
    EXPECT_EQ(format_named("no-such"), nullptr);
    EXPECT_EQ(format_list(exported_format, FormatShown::names, " or "),
              "bdf, pcf, fnt, fon, otb, psf, psf1, yaff, hex, png, bmfont, c, gfx or raw");
    EXPECT_EQ(format_list(imported_format, FormatShown::names, " and "),
              "bdf, pcf, fnt, fon, otb, psf, yaff, hex, png, bmfont and raw");
    EXPECT_EQ(format_list(exported_format, FormatShown::labels, " or "),
              "BDF, PCF, .fnt, .fon, .otb, PSF, PSF1, yaff, .hex, PNG, BMFont, C, GFX or raw");
}

// The tools name a file by its magic alone: one entry for each row the bytes
// recognise, with the row's own recogniser, in the table's order, so that
// they name the row the table would read the file by.
TEST(FormatTable, TheMagicTheToolsNameFilesByIsTheTables) {
    std::vector<std::string> rows;
    for (const FontFormat& format : font_formats()) {
        if (!format.recognises) continue;
        rows.push_back(format.name);
        const auto magic =
            std::find_if(format_magics().begin(), format_magics().end(),
                         [&](const FormatMagic& each) { return rows.back() == each.name; });
        ASSERT_NE(magic, format_magics().end()) << format.name;
        EXPECT_EQ(magic->recognises, format.recognises) << format.name;
    }
    std::vector<std::string> magics;
    for (const FormatMagic& magic : format_magics()) magics.push_back(magic.name);
    EXPECT_EQ(magics, rows);
}

// What is not a font, or not one vtfont unpacks or packs, is refused in
// words that say why, and nothing is written.
TEST(FormatTable, RefusesWhatItCannotReadOrWrite) {
    const auto refusal = [](const Bytes& bytes, const std::string& name) -> std::string {
        try {
            read_font(bytes, name, nullptr, {});
            return "read";
        } catch (const FormatError& error) {
            return error.what();
        }
    };
    EXPECT_TRUE(refusal(bytes_of("hello"), "x.txt")
                    .starts_with("it is no font vtfont reads (" +
                                 format_list(imported_format, FormatShown::labels, ", ") +
                                 "), or a damaged one: FreeType error 0x"));
    EXPECT_EQ(refusal(bytes_of("BZh91AY&SY"), "x.bdf.bz2"),
              "it is compressed with bzip2, which vtfont does not read: unpack it first "
              "(bunzip2)");
    EXPECT_EQ(refusal(Bytes{0xfd, '7', 'z', 'X', 'Z', 0}, "x.bdf.xz"),
              "it is compressed with xz, which vtfont does not read: unpack it first (unxz)");
    EXPECT_EQ(refusal(Bytes{0x28, 0xb5, 0x2f, 0xfd, 0}, "x.bdf.zst"),
              "it is compressed with zstd, which vtfont does not read: unpack it first (unzstd)");
    EXPECT_EQ(refusal(gzip(gzip(bytes_of("STARTFONT"))), "x.bdf.gz.gz"), "it is compressed twice");
    EXPECT_EQ(refusal(bytes_of("junk"), "x.hex"),
              "line 1: no colon between the code and the bitmap");

    Bytes out;
    try {
        write_font(*format_named("bdf"), memory_sink(out), cell_font(),
                   {.out_name = "x.bdf.Z", .glyph_set = 0});
        ADD_FAILURE() << "wrote .Z";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "vtfont compresses only with gzip (.gz), not .Z");
    }
    EXPECT_TRUE(out.empty());
}

// Every glyph of a font far larger than a VTB font is kept, by character.
TEST(FormatTable, KeepsEveryGlyphOfAUnicodeWideFont) {
    std::string hex;
    for (int32_t character = 0; character < 3000; ++character) {
        char line[64];
        std::snprintf(line, sizeof line, "%04X:%032X\n", character * 7, character);
        hex += line;
    }
    const BitmapFont font = read_font(bytes_of(hex), "wide.hex", nullptr, {});
    ASSERT_EQ(font.glyphs.size(), 3000u);
    EXPECT_EQ(font.glyphs.back().character, 2999 * 7);

    std::vector<SourceGlyphPicture> pictures;
    for (int32_t character = 0x4E00; character < 0x4E00 + 600; ++character)
        pictures.push_back({static_cast<uint32_t>(character), 3, 0, 0, {"#.#"}});
    const BitmapFont bdf = read_font(bytes_of(bdf_text({.glyphs = pictures})), "", nullptr, {});
    EXPECT_EQ(bdf.glyphs.size(), 600u);
}

// compress's LZW, as X11 once shipped its PCF files.
TEST(FormatTable, ReadsLzwCompressedFonts) {
    if (std::system("command -v compress >/dev/null") != 0)
        GTEST_SKIP() << "compress is not installed (Debian package ncompress)";
    const std::filesystem::path directory = make_temp_directory("lzw");
    const BitmapFont font = cell_font();
    Bytes bdf;
    write_font(*format_named("bdf"), memory_sink(bdf), font, {.out_name = "", .glyph_set = 0});
    write_file_bytes(directory / "f.bdf", bdf);
    ASSERT_EQ(std::system(("compress '" + (directory / "f.bdf").string() + "'").c_str()), 0);
    const Bytes packed = read_file_bytes(directory / "f.bdf.Z");
    std::filesystem::remove_all(directory);
    EXPECT_EQ(compression_of(packed), Compression::lzw);
    EXPECT_EQ(glyph_listing(read_font(packed, "f.bdf.Z", nullptr, {})), glyph_listing(font));
}

}  // namespace

// vtfont convert end to end: every readable and writable format's round
// trip, the lines for glyphs a target cannot hold, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "formats/utf8.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/source_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

// One cell of 8 x 16, 14 rows above the baseline: a font every format holds.
const SourcePicture cell_font{.ascent = 14,
                              .descent = 2,
                              .glyphs = {{'A', 8, 1, 0, {".##.", "#..#", "####", "#..#"}},
                                         {'g', 8, 1, -2, {".###", "#..#", ".###", "...#", "###."}},
                                         {0xE9, 8, 2, 0, {"..#", ".#.", "###", "#..", "###"}}}};

class Convert : public VtfontTest {
   protected:
    void write_source(const std::string& name, const SourcePicture& font) const {
        const std::string text = bdf_text(font);
        write_file(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // The inked glyphs of a file by character, their own codes set aside:
    // what every format's round trip must give back.
    std::string inked_listing(const std::string& name, int lowered = 0) const {
        BitmapFont font = read_font(read_file(name), name, nullptr, {});
        std::erase_if(font.glyphs, [](const BitmapGlyph& glyph) { return !glyph_has_ink(glyph); });
        for (BitmapGlyph& glyph : font.glyphs) glyph.code = no_key, glyph.bottom -= lowered;
        std::sort(
            font.glyphs.begin(), font.glyphs.end(),
            [](const BitmapGlyph& a, const BitmapGlyph& b) { return a.character < b.character; });
        return glyph_listing(font);
    }
};

bool round_tripped(const FontFormat& format) {
    return format.read && format.write && format.name != std::string("vtb");
}

}  // namespace

TEST_F(Convert, EveryFormatGivesBackTheSameGlyphs) {
    write_source("in.bdf", cell_font);
    const std::string expected = inked_listing("in.bdf");
    for (const FontFormat& format : font_formats()) {
        if (!round_tripped(format)) continue;
        const std::string out = std::string("out_") + format.name;
        std::vector<std::string> there{"convert", "in.bdf", out, "--format", format.name};
        std::vector<std::string> back{"convert", out, out + ".bdf", "--from", format.name};
        // Raw rows hold no baseline: the cell's bottom row is read as it.
        const bool raw = format.name == std::string("raw");
        if (raw) back.insert(back.end(), {"--cell", "8x16"});
        const ProgramRun run = vtfont(there);
        ASSERT_EQ(run.exit_status, 0) << format.name << ": " << run.standard_error;
        EXPECT_EQ(run.standard_error, "") << format.name;
        const ProgramRun run_back = vtfont(back);
        ASSERT_EQ(run_back.exit_status, 0) << format.name << ": " << run_back.standard_error;
        EXPECT_EQ(inked_listing(out + ".bdf", raw ? 2 : 0), expected) << format.name;
    }
}

TEST_F(Convert, SaysWhatATargetCannotHoldAndRefusesWhenNothingFits) {
    const SourcePicture wide{.ascent = 14,
                             .descent = 2,
                             .glyphs = {{'A', 8, 0, 0, {"#"}},
                                        {0x100, 8, 0, 0, {"#"}},
                                        {0x10000, 8, 0, 0, {"#"}},
                                        {0x10001, 8, 0, 0, {"#"}},
                                        {0x10003, 8, 0, 0, {"#"}},
                                        {0xA0, 0, 0, 0, {}}}};
    write_source("wide.bdf", wide);
    struct Case {
        const char* out;
        const char* error;
    };
    for (const Case& c :
         {Case{"out.pcf",
               "vtfont: wide.bdf: warning: 3 characters left out: U+10000-U+10001 U+10003 past "
               "U+FFFF, the most pcf holds\n"
               "vtfont: wide.bdf: warning: 1 glyph has neither advance nor ink: U+00A0\n"},
          Case{"out.bdf",
               "vtfont: wide.bdf: warning: 1 glyph has neither advance nor ink: U+00A0\n"},
          Case{"out.vtb",
               "vtfont: wide.bdf: warning: 4 glyphs left out: a VTB font holds the 256 codes of "
               "ISO-8859-1\n"
               "vtfont: wide.bdf: warning: 1 glyph has neither advance nor ink: 0xA0\n"}}) {
        const ProgramRun run = vtfont({"convert", "wide.bdf", c.out});
        EXPECT_EQ(run.exit_status, 0) << c.out;
        EXPECT_EQ(run.standard_error, c.error) << c.out;
    }

    write_source("high.bdf", {.glyphs = {{0x10000, 8, 0, 0, {"#"}}}});
    const ProgramRun none = vtfont({"convert", "high.bdf", "none.pcf"});
    EXPECT_EQ(none.exit_status, 1);
    EXPECT_EQ(none.standard_error,
              "vtfont: high.bdf: warning: 1 character left out: U+10000 past U+FFFF, the most pcf "
              "holds\n"
              "vtfont: high.bdf: none of the font's 1 glyphs fits a pcf font\n");
    EXPECT_FALSE(std::filesystem::exists(directory / "none.pcf"));
}

// The console loads at most 512 glyphs: a larger font's last characters are
// left out of a PSF, while a PSF of 512 glyphs, each listing two characters,
// comes through whole.
TEST_F(Convert, AConsoleFontTakesAtMost512Glyphs) {
    std::string hex;
    for (int character = 0x100; character < 0x358; ++character) {
        char line[64];
        std::snprintf(line, sizeof line, "%04X:0000000018244242427E424242000000\n", character);
        hex += line;
    }
    write_file("big.hex", std::vector<uint8_t>(hex.begin(), hex.end()));
    struct Case {
        const char* format;
        std::vector<uint8_t> glyph_count;  // the header's bytes that count the glyphs
        size_t at;
    };
    for (const Case& c : {Case{"psf", {0x00, 0x02, 0x00, 0x00}, 16}, Case{"psf1", {0x03}, 2}}) {
        const ProgramRun run = vtfont({"convert", "big.hex", "big.psf", "--format", c.format});
        EXPECT_EQ(run.exit_status, 0) << c.format;
        EXPECT_EQ(run.standard_error,
                  "vtfont: big.hex: warning: 88 characters left out: U+0300-U+0357 past the most "
                  "glyphs the format holds\n")
            << c.format;
        const std::vector<uint8_t> psf = read_file("big.psf");
        ASSERT_GE(psf.size(), c.at + c.glyph_count.size()) << c.format;
        EXPECT_EQ(
            std::vector<uint8_t>(psf.begin() + static_cast<long>(c.at),
                                 psf.begin() + static_cast<long>(c.at + c.glyph_count.size())),
            c.glyph_count)
            << c.format;
    }

    std::vector<uint8_t> full;
    for (const uint32_t field : {0x864ab572u, 0u, 32u, 1u, 512u, 16u, 16u, 8u})
        for (int shift = 0; shift < 32; shift += 8)
            full.push_back(static_cast<uint8_t>(field >> shift));
    for (uint32_t glyph = 0; glyph < 512; ++glyph) {
        full.insert(full.end(),
                    {static_cast<uint8_t>(glyph), static_cast<uint8_t>(0x80 | glyph >> 8)});
        full.insert(full.end(), 14, 0);
    }
    for (uint32_t glyph = 0; glyph < 512; ++glyph) {
        append_utf8(full, 0x100 + glyph);
        append_utf8(full, 0x1000 + glyph);
        full.push_back(0xFF);
    }
    write_file("full.psf", full);
    const ProgramRun whole = vtfont({"convert", "full.psf", "whole.psf"});
    EXPECT_EQ(whole.exit_status, 0);
    EXPECT_EQ(whole.standard_error, "");
    EXPECT_EQ(read_file("whole.psf"), full);
    const ProgramRun older = vtfont({"convert", "full.psf", "older.psf", "--format", "psf1"});
    EXPECT_EQ(older.exit_status, 0);
    EXPECT_EQ(older.standard_error, "");
    const std::vector<uint8_t> psf1 = read_file("older.psf");
    EXPECT_EQ(psf1.size(), 4 + 512 * 16 + 512 * 6u);
    EXPECT_EQ(std::vector<uint8_t>(psf1.begin(), psf1.begin() + 4),
              (std::vector<uint8_t>{0x36, 0x04, 0x03, 16}));
}

TEST_F(Convert, RefusesWhatATargetCannotTakeAtAll) {
    // A two-byte code page's codes: no one-byte page places them on a VTB font.
    write_source("jis.bdf", {.registry = "JISX0208.1983",
                             .encoding = "0",
                             .glyphs = {{0x2121, 8, 0, 0, {"#"}}, {0x2122, 8, 0, 0, {"#"}}}});
    const ProgramRun jis = vtfont({"convert", "jis.bdf", "jis.vtb"});
    EXPECT_EQ(jis.exit_status, 1);
    EXPECT_EQ(jis.standard_error,
              "vtfont: jis.bdf: its codes all lie above 255, past a VTB font's 256: a code page "
              "of one byte (--encoding) places only codes 0 to 255\n");

    write_source("prop.bdf", {.glyphs = {{'i', 3, 0, 0, {"#"}}, {'m', 8, 0, 0, {"#"}}}});
    for (const char* out : {"out.psf", "out.raw"}) {
        const ProgramRun run = vtfont({"convert", "prop.bdf", out});
        EXPECT_EQ(run.exit_status, 1) << out;
        EXPECT_NE(run.standard_error.find("make one with vtb2vtm"), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(directory / out)) << out;
    }
}

TEST_F(Convert, TakesAVtbFontAsExportDoes) {
    write_font("tiny.vtb", {.glyphs = {{'A', {".#.", "#.#", "###", "..."}},
                                       {'g', {"##", ".#", "##"}},
                                       {'~', {"#", "#"}}}});
    ASSERT_EQ(vtfont({"export", "tiny.vtb", "exported.bdf"}).exit_status, 0);
    const ProgramRun run = vtfont({"convert", "tiny.vtb", "converted.bdf"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(inked_listing("converted.bdf"), inked_listing("exported.bdf"));
}

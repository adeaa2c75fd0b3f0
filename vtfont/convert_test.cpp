// vtfont convert end to end: every readable and writable format's round
// trip, the lines for glyphs a target cannot hold, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/format_table.h"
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

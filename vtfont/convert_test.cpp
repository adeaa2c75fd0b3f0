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

    // A run that fails with the one line, leaving no output.
    void expect_refusal(const std::vector<std::string>& arguments, const std::string& error,
                        const std::string& out) const {
        const ProgramRun run = vtfont(arguments);
        EXPECT_EQ(run.exit_status, 1);
        // The whole error output is compared, so a warning printed before the refusal belongs in
        // `error` too, as the high.bdf and under.bdf cases pass it.
        EXPECT_EQ(run.standard_error, error);
        EXPECT_FALSE(std::filesystem::exists(directory / out));
    }

    // A conversion of `source` to `out` with the options, which succeeds
    // with the warnings; false where it failed.
    bool converts(const std::string& source, const std::string& out,
                  const std::vector<std::string>& options, const std::string& warnings) const {
        std::vector<std::string> arguments{"convert", source, out};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProgramRun run = vtfont(arguments);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
        // stand in a function returning bool. The result tells only of the exit status: a wrong
        // warning fails the test but still returns true, so the caller goes on to read the output.
        EXPECT_EQ(run.exit_status, 0) << out << ": " << run.standard_error;
        EXPECT_EQ(run.standard_error, warnings) << out;
        return run.exit_status == 0;
    }

    // A run that succeeds with the warnings, writing the text.
    void expect_written(const std::vector<std::string>& arguments, const std::string& warnings,
                        const std::string& out, const std::string& text) const {
        const ProgramRun run = vtfont(arguments);
        // A failed ASSERT leaves only this helper, which keeps a missing output from being read;
        // the calling test runs on.
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        EXPECT_EQ(run.standard_error, warnings);
        const std::vector<uint8_t> bytes = read_file(out);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    }

    // The inked glyphs of a file by character, their own codes set aside:
    // what every format's round trip must give back.
    std::string inked_listing(const std::string& name, int lowered = 0) const {
        BitmapFont font = read_font(read_file(name), name, nullptr, {});
        // Blank glyphs are dropped because a target may fill unused places with empty cells: raw
        // rows, for one, hold a cell for every code up to the highest.
        std::erase_if(font.glyphs, [](const BitmapGlyph& glyph) { return !glyph_has_ink(glyph); });
        // A file read with its baseline `lowered` rows too low reports each bottom that much too
        // high, so the same amount is taken off again.
        for (BitmapGlyph& glyph : font.glyphs) glyph.code = no_key, glyph.bottom -= lowered;
        // Formats may store glyphs in an order of their own, by code or by character, so the
        // listing is put in one order. The sources used here give each character once, which
        // leaves no ties for the sort to settle.
        std::sort(
            font.glyphs.begin(), font.glyphs.end(),
            [](const BitmapGlyph& a, const BitmapGlyph& b) { return a.character < b.character; });
        return glyph_listing(font);
    }
};

bool round_tripped(const FontFormat& format) {
    // A format that only reads or only writes cannot make the trip. VTB is covered by tests of its
    // own further down. Building a std::string makes this a comparison of text, not of pointers.
    return format.read && format.write && format.name != std::string("vtb");
}

}  // namespace

TEST_F(Convert, EveryFormatGivesBackTheSameGlyphs) {
    write_source("in.bdf", cell_font);
    // The expected listing comes from reading the source back, not from fixed text, so both sides
    // of the comparison have lost the same things: codes, blank glyphs and glyph order.
    const std::string expected = inked_listing("in.bdf");
    for (const FontFormat& format : font_formats()) {
        if (!round_tripped(format)) continue;
        // The output's name has no extension, so --format on the way there and --from on the way
        // back say which format is meant.
        const std::string out = std::string("out_") + format.name;
        std::vector<std::string> there{"convert", "in.bdf", out, "--format", format.name};
        std::vector<std::string> back{"convert", out, out + ".bdf", "--from", format.name};
        // Raw rows hold no baseline: the cell's bottom row is read as it.
        const bool raw = format.name == std::string("raw");
        // The cell is the font's 14 + 2 rows of 8 pixels.
        if (raw) back.insert(back.end(), {"--cell", "8x16"});
        const ProgramRun run = vtfont(there);
        ASSERT_EQ(run.exit_status, 0) << format.name << ": " << run.standard_error;
        EXPECT_EQ(run.standard_error, "") << format.name;
        const ProgramRun run_back = vtfont(back);
        ASSERT_EQ(run_back.exit_status, 0) << format.name << ": " << run_back.standard_error;
        // In a raw cell the baseline sits 2 rows above the bottom row, the font's descent. 'A'
        // with bottom 0 is therefore read back at 2 and 'g' with bottom -2 at 0; taking 2 off
        // restores both.
        EXPECT_EQ(inked_listing(out + ".bdf", raw ? 2 : 0), expected) << format.name;
    }
}

TEST_F(Convert, SaysWhatATargetCannotHoldAndRefusesWhenNothingFits) {
    // Each glyph is given as character, advance, left, bottom and rows. U+10002 is absent so that
    // the warning has to break its range there, and 0xA0 has neither advance nor rows, which earns
    // a warning of its own without the glyph being counted as left out.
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
    // PCF loses the three characters past U+FFFF, while BDF holds them all. VTB loses those three
    // and U+0100, four in all. The same blank glyph is named U+00A0 where the target goes by
    // character and 0xA0 where it goes by code, and its line follows the one for glyphs left out.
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

    // With its single glyph past U+FFFF nothing is left to write, so the warning is followed by a
    // refusal and no file may appear.
    write_source("high.bdf", {.glyphs = {{0x10000, 8, 0, 0, {"#"}}}});
    expect_refusal({"convert", "high.bdf", "none.pcf"},
                   "vtfont: high.bdf: warning: 1 character left out: U+10000 past U+FFFF, the "
                   "most pcf holds\n"
                   "vtfont: high.bdf: the font's one glyph does not fit a pcf font\n",
                   "none.pcf");
}

// The console loads at most 512 glyphs: a larger font's last characters are
// left out of a PSF, while a PSF of 512 glyphs, each listing two characters,
// comes through whole.
TEST_F(Convert, AConsoleFontTakesAtMost512Glyphs) {
    // The end is not included: 0x100 to 0x357 makes 600 glyphs. The first 512 run to U+02FF, which
    // leaves the 88 from U+0300 to U+0357 for the warning.
    write_file("big.hex", hex_of_letter_a(0x100, 0x358));
    struct Case {
        const char* format;
        std::vector<uint8_t> glyph_count;  // the header's bytes that count the glyphs
        size_t at;
    };
    // PSF2 stores the count as a little-endian 32-bit field at byte 16, so 512 is 00 02 00 00.
    // PSF1 has no count, only a mode byte at 2: bit 0 stands for 512 glyphs and bit 1 for a
    // character table, together 0x03.
    for (const Case& c : {Case{"psf", {0x00, 0x02, 0x00, 0x00}, 16}, Case{"psf1", {0x03}, 2}}) {
        const ProgramRun run = vtfont({"convert", "big.hex", "big.psf", "--format", c.format});
        EXPECT_EQ(run.exit_status, 0) << c.format;
        EXPECT_EQ(run.standard_error,
                  "vtfont: big.hex: warning: 88 characters left out: U+0300-U+0357 past the most "
                  "glyphs the format holds\n")
            << c.format;
        const std::vector<uint8_t> psf = read_file("big.psf");
        // The size is checked first because the iterators below would otherwise run past the end
        // of a short file.
        ASSERT_GE(psf.size(), c.at + c.glyph_count.size()) << c.format;
        EXPECT_EQ(
            std::vector<uint8_t>(psf.begin() + static_cast<long>(c.at),
                                 psf.begin() + static_cast<long>(c.at + c.glyph_count.size())),
            c.glyph_count)
            << c.format;
    }

    std::vector<uint8_t> full;
    // A PSF2 header built by hand: magic, version, header size 32, flags 1 for a character table,
    // 512 glyphs, 16 bytes each, 16 rows, 8 columns. The inner loop writes each field low byte
    // first, and eight fields of four bytes make the 32 that the header states.
    for (const uint32_t field : {0x864ab572u, 0u, 32u, 1u, 512u, 16u, 16u, 8u})
        for (int shift = 0; shift < 32; shift += 8)
            full.push_back(static_cast<uint8_t>(field >> shift));
    // The first two rows spell the glyph's number, so no two bitmaps are alike and a swapped or
    // merged glyph would show. The 0x80 bit gives even glyph 0 some ink: glyph 0 begins 00 80,
    // glyph 256 begins 00 81 and glyph 511 begins FF 81. The other 14 rows stay empty.
    for (uint32_t glyph = 0; glyph < 512; ++glyph) {
        full.insert(full.end(),
                    {static_cast<uint8_t>(glyph), static_cast<uint8_t>(0x80 | glyph >> 8)});
        full.insert(full.end(), 14, 0);
    }
    // Each glyph's table entry is its two characters in UTF-8 and a closing 0xFF, a byte that
    // never occurs in UTF-8. Glyph 1 lists U+0101 and U+1001.
    for (uint32_t glyph = 0; glyph < 512; ++glyph) {
        append_utf8(full, 0x100 + glyph);
        append_utf8(full, 0x1000 + glyph);
        full.push_back(0xFF);
    }
    write_file("full.psf", full);
    const ProgramRun whole = vtfont({"convert", "full.psf", "whole.psf"});
    EXPECT_EQ(whole.exit_status, 0);
    EXPECT_EQ(whole.standard_error, "");
    // Converting PSF to PSF must give back the same bytes, header, bitmaps and both characters of
    // each entry included.
    EXPECT_EQ(read_file("whole.psf"), full);
    const ProgramRun older = vtfont({"convert", "full.psf", "older.psf", "--format", "psf1"});
    EXPECT_EQ(older.exit_status, 0);
    EXPECT_EQ(older.standard_error, "");
    const std::vector<uint8_t> psf1 = read_file("older.psf");
    // A header of 4 bytes, 512 bitmaps of 16 bytes, and 6 table bytes a glyph: PSF1 writes its two
    // characters and the closing mark as 16-bit units. That comes to 4 + 8192 + 3072 = 11268
    // bytes.
    EXPECT_EQ(psf1.size(), 4 + 512 * 16 + 512 * 6u);
    EXPECT_EQ(std::vector<uint8_t>(psf1.begin(), psf1.begin() + 4),
              (std::vector<uint8_t>{0x36, 0x04, 0x03, 16}));
}

TEST_F(Convert, RefusesWhatATargetCannotTakeAtAll) {
    // A two-byte code page's codes: no one-byte page places them on a VTB font.
    write_source("jis.bdf", {.registry = "JISX0208.1983",
                             .encoding = "0",
                             .glyphs = {{0x2121, 8, 0, 0, {"#"}}, {0x2122, 8, 0, 0, {"#"}}}});
    // The message names no page here, unlike the one for jis_font further down, where ISO-8859-5
    // holds two of the font's characters.
    const ProgramRun jis = vtfont({"convert", "jis.bdf", "jis.vtb"});
    EXPECT_EQ(jis.exit_status, 1);
    EXPECT_EQ(jis.standard_error,
              "vtfont: jis.bdf: its codes all lie above 255, past a VTB font's 256: a code page "
              "of one byte (--encoding) places only codes 0 to 255\n");

    // Advances of 3 and 8 cannot share one cell, and both targets have only one. The test looks
    // for the advice within the message, so the rest of its wording may change, and neither run
    // may leave an output behind.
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
    // The output of export is itself the expected value, so convert is held to whatever export
    // does with a VTB font and the two cannot drift apart.
    ASSERT_EQ(vtfont({"export", "tiny.vtb", "exported.bdf"}).exit_status, 0);
    const ProgramRun run = vtfont({"convert", "tiny.vtb", "converted.bdf"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(inked_listing("converted.bdf"), inked_listing("exported.bdf"));
}

namespace {

// A monospaced oblique font: '/' inks its advance's column, '_' the column
// left of its origin, 'o' stays within.
const SourcePicture oblique_font{
    .ascent = 14,
    .descent = 2,
    .glyphs = {{'/', 6, 1, 0, {"....##", "...##.", "..##..", ".##...", "##...."}},
               {'_', 6, -1, -2, {"######"}},
               {'o', 6, 1, 0, {"###", "#.#", "###"}}}};

}  // namespace

TEST_F(Convert, KeepsInkOutsideTheAdvanceWhereTheTargetHoldsOffsets) {
    write_source("oblique.bdf", oblique_font);
    const std::string expected = inked_listing("oblique.bdf");
    // These targets store an offset for each glyph, so the ink outside the advance survives
    // without a warning and no glyph is widened.
    for (const char* name : {"bdf", "pcf", "otb", "yaff", "bmfont"}) {
        const std::string out = std::string("out_") + name;
        const ProgramRun run = vtfont({"convert", "oblique.bdf", out, "--format", name});
        ASSERT_EQ(run.exit_status, 0) << name << ": " << run.standard_error;
        EXPECT_EQ(run.standard_error, "") << name;
        ASSERT_EQ(vtfont({"convert", out, out + ".bdf", "--from", name}).exit_status, 0) << name;
        EXPECT_EQ(inked_listing(out + ".bdf"), expected) << name;  // every advance still 6
    }
    // GFX: the underscore one column left of its origin, advancing 6.
    ASSERT_EQ(vtfont({"convert", "oblique.bdf", "out.h", "--format", "gfx"}).exit_status, 0);
    const std::vector<uint8_t> header = read_file("out.h");
    // The numbers are the underscore's width 6, height 1, advance 6, left offset -1 and vertical
    // offset 1. Its bottom is -2 and it is one row high, so its top edge lies one row below the
    // baseline. The field before them, the bitmap offset, is left out of the search.
    EXPECT_NE(std::string(header.begin(), header.end()).find(", 6, 1, 6, -1, 1}, /* "),
              std::string::npos);
}

TEST_F(Convert, WidensOrClipsInkOutsideTheAdvanceWhereTheTargetHoldsNoOffsets) {
    write_source("oblique.bdf", oblique_font);
    struct Case {
        const char* out;
        std::vector<std::string> options;
        const char* warning;
        int advance_of_o;  // read back
    };
    // The underscore reaches one column left, so in a target of one cell every glyph moves right
    // by 1. The slash inks column 6 and needs 7 columns, 8 with the shift, and every glyph takes
    // that width. A VTB font widens only the two named glyphs, so 'o' keeps 6, as it does wherever
    // --clip cuts the ink instead.
    const std::vector<Case> cases = {
        {"cell.psf",
         {},
         "vtfont: oblique.bdf: warning: 2 glyphs have ink outside their advance, every cell "
         "widened from 6 to 8 pixels to hold it (or cut it with --clip): 0x2F 0x5F\n",
         8},
        {"cell.raw",
         {},
         "vtfont: oblique.bdf: warning: 2 glyphs have ink outside their advance, every cell "
         "widened from 6 to 8 pixels to hold it (or cut it with --clip): 0x2F 0x5F\n",
         8},
        {"own.vtb",
         {},
         "vtfont: oblique.bdf: warning: 2 glyphs have ink outside their advance, widened to hold "
         "it (or cut it with --clip): 0x2F 0x5F\n",
         6},
        {"cut.psf",
         {"--clip"},
         "vtfont: oblique.bdf: warning: 2 glyphs have ink outside their advance, cut at it "
         "(--clip): 0x2F 0x5F\n",
         6},
        {"cut.vtb",
         {"--clip"},
         "vtfont: oblique.bdf: warning: 2 glyphs have ink outside their advance, cut at it "
         "(--clip): 0x2F 0x5F\n",
         6},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(converts("oblique.bdf", c.out, c.options, c.warning));
        std::vector<std::string> back{"convert", c.out, std::string(c.out) + ".bdf"};
        if (std::string(c.out).ends_with(".raw")) back.insert(back.end(), {"--cell", "8x16"});
        ASSERT_EQ(vtfont(back).exit_status, 0) << c.out;
        const BitmapFont font =
            read_font(read_file(std::string(c.out) + ".bdf"), c.out, nullptr, {});
        // Counts pixels over the whole font. The slash has 10, the underscore 6 and 'o' 8, which
        // makes 24; clipping takes the slash's pixel in column 6 and the underscore's in column
        // -1, which leaves 22.
        int inked_columns = 0;
        for (const BitmapGlyph& glyph : font.glyphs) {
            // The glyph is sought by code or by character, since either key may be the one the
            // font came back with.
            if (glyph.code == 'o' || glyph.character == 'o') {
                EXPECT_EQ(glyph.advance, c.advance_of_o) << c.out;
            }
            for (int row = 0; row < glyph.height; ++row)
                for (int column = 0; column < glyph.width; ++column)
                    inked_columns += glyph_pixel(glyph, column, row);
        }
        // Every pixel kept when widened; the slash's and underscore's
        // outer columns cut with --clip.
        EXPECT_EQ(inked_columns, c.options.empty() ? 24 : 22) << c.out;
    }

    // A half-width .hex glyph widened takes the full width, 16.
    write_source("half.bdf", {.ascent = 14,
                              .descent = 2,
                              .glyphs = {{'/', 8, 1, 0, {"########"}}, {'o', 8, 0, 0, {"#"}}}});
    // The slash inks columns 1 to 8 and so needs 9, more than the half width of 8. At 16 wide a
    // row takes four digits: 13 blank rows, then 7F80 for columns 1 to 8 in the last row above the
    // baseline, then two blank rows below it. The letter is untouched and keeps two digits a row.
    expect_written({"convert", "half.bdf", "half.hex"},
                   "vtfont: half.bdf: warning: 1 glyph has ink outside its advance, widened to "
                   "hold it (or cut it with --clip): U+002F\n",
                   "half.hex",
                   "002F:" + std::string(52, '0') + "7F80" + std::string(8, '0') +
                       "\n006F:" + std::string(26, '0') + "80" + std::string(4, '0') + "\n");
}

// terminus-oblique (fonts-terminus-otb): monospaced through BDF, one wider
// cell through PSF.
TEST_F(Convert, KeepsDebiansObliqueTerminusMonospaced) {
    const std::string source = "/usr/share/fonts/opentype/terminus/terminus-oblique.otb";
    // The font comes from a system package, so the test skips where it is missing instead of
    // failing.
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
    ASSERT_EQ(vtfont({"convert", source, "oblique.bdf", "--size", "16"}).exit_status, 0);
    const BitmapFont bdf = read_font(read_file("oblique.bdf"), "oblique.bdf", nullptr, {});
    const BitmapFont otb = read_font(read_file(source), source, nullptr, {.size = 16});
    // Unlike inked_listing, this compares the full listings, codes and blank glyphs included. The
    // font file is read at size 16 to match the --size given to convert.
    EXPECT_EQ(glyph_listing(bdf), glyph_listing(otb));
    const ProgramRun psf = vtfont({"convert", source, "oblique.psf", "--size", "16"});
    ASSERT_EQ(psf.exit_status, 0) << psf.standard_error;
    // The search stops before the new width, which depends on how far the installed font's ink
    // reaches.
    EXPECT_NE(psf.standard_error.find("every cell widened from 8 to"), std::string::npos);
}

namespace {

// A JIS X 0208 font: あ, А and Б by their two-byte codes.
const SourcePicture jis_font{
    .registry = "JISX0208.1983",
    .encoding = "0",
    .glyphs = {
        {0x2422, 16, 0, 0, {"#.#"}}, {0x2721, 16, 0, 0, {"##"}}, {0x2722, 16, 0, 0, {"###"}}}};

}  // namespace

TEST_F(Convert, GivesTwoByteCodesTheirCharacters) {
    write_source("jis.bdf", jis_font);
    // PSF keeps them in its table; raw rows keep the codes.
    for (const char* out : {"jis.pcf", "jis.yaff", "jis.psf", "jis.png"}) {
        const ProgramRun run = vtfont({"convert", "jis.bdf", out});
        ASSERT_EQ(run.exit_status, 0) << out << ": " << run.standard_error;
        EXPECT_EQ(run.standard_error, "") << out;
        ASSERT_EQ(vtfont({"convert", out, std::string(out) + ".bdf"}).exit_status, 0) << out;
        const BitmapFont font = read_font(read_file(std::string(out) + ".bdf"), out, nullptr, {});
        std::vector<int32_t> characters;
        // Blank glyphs are skipped because a target may add empty cells around the three real
        // ones, as a grid of cells or a padded table would.
        for (const BitmapGlyph& glyph : font.glyphs)
            if (glyph_has_ink(glyph)) characters.push_back(glyph.character);
        std::sort(characters.begin(), characters.end());
        // The source codes 0x2721, 0x2722 and 0x2422 become U+0410, U+0411 and U+3042. The list is
        // sorted by character, so the kana comes last although its code is the lowest.
        EXPECT_EQ(characters, (std::vector<int32_t>{0x410, 0x411, 0x3042})) << out;
    }
    ASSERT_EQ(vtfont({"convert", "jis.bdf", "jis.raw"}).exit_status, 0);
    // Raw rows place a cell by its code, from 0 up to the highest, 0x2722, which makes 10019
    // cells. Each has 16 rows of 2 bytes for a width of 16, so the file is 320608 bytes for three
    // inked glyphs.
    EXPECT_EQ(read_file("jis.raw").size(), (0x2722 + 1) * 2 * 16u);
}

TEST_F(Convert, NamesThePageThatPlacesTwoByteCodesOnAVtbFont) {
    write_source("jis.bdf", jis_font);
    // ISO-8859-5 holds the two Cyrillic letters but not the kana, hence 2 of its characters. The
    // page is only suggested: without --encoding nothing is written.
    expect_refusal({"convert", "jis.bdf", "jis.vtb"},
                   "vtfont: jis.bdf: its codes all lie above 255, past a VTB font's 256: they are "
                   "two-byte JISX0208.1983-0 codes, and --encoding ISO-8859-5 places 2 of its "
                   "characters on one-byte codes\n",
                   "jis.vtb");

    const ProgramRun placed = vtfont({"convert", "jis.bdf", "jis.vtb", "--encoding", "ISO-8859-5"});
    ASSERT_EQ(placed.exit_status, 0) << placed.standard_error;
    EXPECT_EQ(placed.standard_error,
              "vtfont: jis.bdf: warning: 1 glyph left out: a VTB font holds the 256 codes of "
              "ISO-8859-5\n");
    const std::vector<uint8_t> vtb = read_file("jis.vtb");
    const std::vector<std::string> rows = glyph_in_file(vtb, 0xB0).rows;  // А at its code
    // The letter's one row of ink is "##" padded to the 16 columns of its advance. It is looked
    // for among all the rows, so the test does not depend on where the baseline falls in the cell.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "##" + std::string(14, '.')), rows.end());
}

// The two-byte fonts Debian installs (xfonts-base), converted whole; the
// test skips where none is installed.
TEST_F(Convert, ConvertsDebiansTwoByteFontsWhole) {
    int installed = 0;
    for (const char* name : {"jiskan16", "k14", "gb16st", "hanglg16"}) {
        const std::string source = std::string("/usr/share/fonts/X11/misc/") + name + ".pcf.gz";
        // A missing font is passed over so that the others are still tested; the count decides at
        // the end whether the test ran at all or is to be skipped.
        if (!std::filesystem::exists(source)) continue;
        ++installed;
        const ProgramRun run = vtfont({"convert", source, "out.bdf"});
        ASSERT_EQ(run.exit_status, 0) << name << ": " << run.standard_error;
        EXPECT_EQ(run.standard_error, "") << name;
        // Counts the inked glyphs, and with `with_character` only those that also have a
        // character.
        auto inked = [](const BitmapFont& font, bool with_character) {
            return std::count_if(font.glyphs.begin(), font.glyphs.end(), [&](const BitmapGlyph& g) {
                return glyph_has_ink(g) && (!with_character || g.character != no_key);
            });
        };
        const BitmapFont from = read_font(read_file(source), source, nullptr, {});
        const BitmapFont to = read_font(read_file("out.bdf"), "out.bdf", nullptr, {});
        // This keeps the next check from passing on two empty fonts: the source must really have
        // been read in full.
        EXPECT_GT(inked(from, false), 6000) << name;
        // The counts match only if no inked glyph was lost and each one in the output has a
        // character, even though the source is keyed by two-byte codes.
        EXPECT_EQ(inked(to, true), inked(from, false)) << name;
    }
    if (!installed) GTEST_SKIP() << "xfonts-base's two-byte fonts are not installed";
}

namespace {

// A cell of 5 rows, 4 above the baseline: 'A' reaches a row above it, 'g'
// a row below it.
const SourcePicture tall_font{.ascent = 4,
                              .descent = 1,
                              .glyphs = {{'A', 8, 0, 0, {"#", "#", "#", "#", "#"}},
                                         {'g', 8, 0, -2, {"##", "##", "##"}},
                                         {'o', 8, 0, 0, {"#"}}}};

int inked_pixels(const BitmapFont& font) {
    int inked = 0;
    for (const BitmapGlyph& glyph : font.glyphs)
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                inked += glyph_pixel(glyph, column, row);
    return inked;
}

}  // namespace

// A target of one cell grows its rows to hold ink above the ascent or below
// the descent, as it widens for ink outside the advance; --clip cuts it.
TEST_F(Convert, GrowsOrClipsACellsRowsForInkPastTheAscentOrDescent) {
    write_source("tall.bdf", tall_font);
    // PSF names a font of characters' glyphs by character, raw rows by code.
    auto grown = [](const std::string& names) {
        return std::string(
                   "vtfont: tall.bdf: warning: 2 glyphs have ink above the font's ascent or below "
                   "its descent, every cell grown from 5 to 7 rows to hold it (or cut it with "
                   "--clip): ") +
               names + "\n";
    };
    auto cut = [](const std::string& names) {
        return std::string(
                   "vtfont: tall.bdf: warning: 2 glyphs have ink outside the cell's 5 rows, cut at "
                   "them (--clip): ") +
               names + "\n";
    };
    struct Case {
        const char* out;
        std::vector<std::string> options;
        std::string warning;
        const char* cell;  // to read it back by
        int inked;         // pixels read back: 12 kept, 9 cut
    };
    // 'A' has five rows on the baseline where the ascent is 4, and 'g' starts two rows below it
    // where the descent is 1, so one row is added at each end: 5 grows to 7. The pixels are 5 + 6
    // + 1 = 12. Cutting loses the top row of 'A', one pixel, and the bottom row of 'g', two, which
    // leaves 9.
    const std::vector<Case> cases = {
        {"tall.psf", {}, grown("U+0041 U+0067"), nullptr, 12},
        {"tall.psf1", {"--format", "psf1"}, grown("U+0041 U+0067"), nullptr, 12},
        {"tall.raw", {}, grown("0x41 0x67"), "8x7", 12},
        {"cut.psf", {"--clip"}, cut("U+0041 U+0067"), nullptr, 9},
        {"cut.raw", {"--clip"}, cut("0x41 0x67"), "8x5", 9},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(converts("tall.bdf", c.out, c.options, c.warning));
        ReadOptions options;
        // Raw rows are read back by the cell the conversion should have made: "8x7" sets width 8
        // and height 7. The PSF cases pass null, since that format's header states its own cell.
        if (c.cell) std::sscanf(c.cell, "%dx%d", &options.cell_width, &options.cell_height);
        const BitmapFont font = read_font(
            read_file(c.out), c.out, c.cell ? format_named("raw") : format_named("psf"), options);
        // The count of 12 doubles as the mark of a grown cell, so any case added here must keep 12
        // for grown and another number for cut.
        EXPECT_EQ(font.ascent + font.descent, c.inked == 12 ? 7 : 5) << c.out;
        EXPECT_EQ(inked_pixels(font), c.inked) << c.out;
    }
}

// Unifont's cell has 14 rows above the baseline and 2 below: a glyph whose
// ink reaches past them is left out and named, the rest written; a font of
// which none fits is refused.
TEST_F(Convert, LeavesOutOfAHexFontTheGlyphsItsCellCannotHold) {
    // The font's own descent of 4 does not matter, only where each glyph's ink lies. 'g' reaches 3
    // rows below the baseline and 'j' 4, past the 2 the cell has. 'q' fills exactly those two, so
    // it stays: 14 blank rows of two digits, then 80 and 80. The cell is fixed, so it is not grown
    // here as a PSF's would be.
    write_source("deep.bdf", {.ascent = 14,
                              .descent = 4,
                              .glyphs = {{'A', 8, 0, 0, {"#"}},
                                         {'g', 8, 0, -3, {"#", "#", "#"}},
                                         {'j', 8, 0, -4, {"#"}},
                                         {'q', 8, 0, -2, {"#", "#"}}}});
    expect_written({"convert", "deep.bdf", "deep.hex"},
                   "vtfont: deep.bdf: warning: 2 characters left out: U+0067 U+006A for ink past "
                   "a .hex cell's 14 rows above the baseline and 2 below\n",
                   "deep.hex",
                   "0041:" + std::string(26, '0') + "80" + std::string(4, '0') +
                       "\n0071:" + std::string(28, '0') + "8080\n");

    // The only glyph lies 4 rows below the baseline, so the warning that names it is followed by
    // the refusal.
    write_source("under.bdf", {.descent = 4, .glyphs = {{'j', 8, 0, -4, {"#"}}}});
    expect_refusal({"convert", "under.bdf", "under.hex"},
                   "vtfont: under.bdf: warning: 1 character left out: U+006A for ink past a .hex "
                   "cell's 14 rows above the baseline and 2 below\n"
                   "vtfont: under.bdf: the font's one glyph does not fit a hex font\n",
                   "under.hex");
}

// terminus-oblique (fonts-terminus-otb) at 16 reaches 4 rows below its
// baseline: the glyphs that do are left out of a .hex font, the rest kept.
TEST_F(Convert, WritesTheGlyphsOfDebiansObliqueTerminusThatAHexCellHolds) {
    const std::string source = "/usr/share/fonts/opentype/terminus/terminus-oblique.otb";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
    const ProgramRun run = vtfont({"convert", source, "oblique.hex", "--size", "16"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    // Only the reason is looked for, since which glyphs are named, and how many, depends on the
    // installed font.
    EXPECT_NE(run.standard_error.find(" for ink past a .hex cell's 14 rows above the baseline"),
              std::string::npos)
        << run.standard_error;
    const std::vector<uint8_t> lines = read_file("oblique.hex");
    // The newline before the code ties the match to the start of a line, so digits inside another
    // glyph's bitmap cannot pass for the letter's entry.
    EXPECT_NE(std::string(lines.begin(), lines.end()).find("\n0041:"), std::string::npos);
}

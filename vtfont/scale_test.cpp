// vtfont scale end to end: the font read through the table of formats,
// scaled as fontscale scales it, written by the table's writers; its
// figures on standard error; its refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontscale/font_scale.h"
#include "formats/format_table.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/source_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

// Four glyphs, each with a part in some test below: their advances differ (6 and 3), so no PSF can
// hold them; p has two rows under the baseline, the whole descent of 2; and U+263A is no character
// of ISO-8859-1, so a VTB font loses just that one. Adding a glyph changes the "0 of 4 glyphs"
// figures of the report test.
const SourcePicture fixture_font{
    .ascent = 8,
    .descent = 2,
    .glyphs = {{'o', 6, 0, 0, {".###.", "#...#", "#...#", ".###."}},
               {'l', 3, 1, 0, {"#", "#", "#", "#", "#", "#", "#"}},
               {'p', 6, 0, -2, {"###.", "#..#", "###.", "#...", "#..."}},
               {0x263A, 6, 0, 2, {"#.#", "...", "###"}}}};

class Scale : public VtfontTest {
   protected:
    void write_bdf(const std::string& name) const {
        const std::string text = bdf_text(fixture_font);
        write_file(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

std::string text_of(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// What vtfont wrote, read back through the table.
BitmapFont read_back(const std::vector<uint8_t>& bytes, const std::string& name) {
    return read_font(bytes, name, nullptr, {});
}

}  // namespace

// Each output is compared with what scale_font makes of the same source when called directly, so
// the command may choose the method, pack the file or change the format, but not alter a glyph on
// the way.
TEST_F(Scale, WritesWhatFontscaleMakesInEveryFormat) {
    write_bdf("in.bdf");
    // Taken through the BDF reader and not from the picture above, so that both sides of the
    // comparison start from the font the command itself reads.
    const BitmapFont source = read_back(read_file("in.bdf"), "in.bdf");
    struct Case {
        const char* out;
        const char* factor;
        const char* method;
    };
    // Several cases write out.bdf over one another, and the check after the loop reads what the
    // last of them left: the smooth case by 300 has to stay at the end.
    for (const Case& c : {Case{"out.bdf", "150", "even"}, Case{"out.bdf", "200x150", "area"},
                          Case{"out.otb", "125", nullptr}, Case{"out.bdf.gz", "3/2", "nearest"},
                          Case{"out.bdf", "50", nullptr}, Case{"out.bdf", "300", "smooth"}}) {
        std::vector<std::string> command{"scale", "in.bdf", c.out, c.factor};
        // A null method leaves the option out, and the expected font is then made with automatic:
        // those cases pin the default.
        if (c.method) command.insert(command.end(), {"--method", c.method});
        const ProgramRun run = vtfont(command);
        ASSERT_EQ(run.exit_status, 0) << c.out << " " << c.factor << ": " << run.standard_error;
        EXPECT_EQ(run.standard_output, "");
        // All these formats can hold the four glyphs, so a warning here means something was
        // dropped.
        EXPECT_EQ(run.standard_error, "");
        const ScaledFont expected =
            scale_font(source, *parse_scale_factor(c.factor).factor,
                       c.method ? *scale_method_named(c.method) : ScaleMethod::automatic);
        EXPECT_EQ(glyph_listing(read_back(read_file(c.out), c.out)), glyph_listing(expected.font))
            << c.out << " " << c.factor;
    }
    // Ascent and descent scale with the glyphs: 8 x 3 = 24 and 2 x 3 = 6.
    const std::string bdf = text_of(read_file("out.bdf"));  // the smooth run's, by 300 %
    EXPECT_NE(bdf.find("FONT_ASCENT 24\nFONT_DESCENT 6\n"), std::string::npos) << bdf;
}

TEST_F(Scale, VtbInAndOutKeepToWhatAVtbFontHolds) {
    // The A is 3 by 4 pixels. By 200 % each pixel becomes a block of 2 by 2, so the picture
    // expected is 6 wide and has each of the four rows twice.
    write_font("in.vtb", {.glyphs = {{'A', {".#.", "#.#", "###", "#.#"}}, {'_', {"####"}}}});
    const ProgramRun run = vtfont({"scale", "in.vtb", "big.vtb", "200"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(
        glyph_in_file(read_file("big.vtb"), 'A'),
        (FileGlyphPicture{
            6, {"..##..", "..##..", "##..##", "##..##", "######", "######", "##..##", "##..##"}}));

    write_bdf("in.bdf");
    // The letters o, l and p lie within 32 to 127, so the small set of 96 codes is enough and
    // three of the four glyphs are kept. The loss is only a warning: the run still ends with
    // status 0.
    const ProgramRun wide = vtfont({"scale", "in.bdf", "out.vtb", "150"});
    ASSERT_EQ(wide.exit_status, 0) << wide.standard_error;
    EXPECT_EQ(wide.standard_error,
              "vtfont: in.bdf: warning: 1 glyph is left out: a VTB font holds the 96 codes of "
              "ISO-8859-1\n");
    // 10.5 rows of ink on the bottom line, 3 (2 x 1.5) rows under the baseline.
    EXPECT_EQ(glyph_in_file(read_file("out.vtb"), 'l').rows.size(), 14u);
}

// A PSF has no baseline: the rows under its A are its descent, and scale.
TEST_F(Scale, APsfTakesItsBaselineFromTheLetterA) {
    // A has ink in three of its four rows, so reading the PSF gives ascent 3 and descent 1, and by
    // 200 % the BDF must say 6 and 2. If the blank row were not measured, the whole cell would
    // stand on the baseline.
    write_font("in.vtm", {.glyphs = {{'A', {".##.", "#..#", "####", "...."}},
                                     {'g', {"###.", "..#.", "##..", "...."}}}});
    ASSERT_EQ(vtfont({"export", "in.vtm", "in.psf"}).exit_status, 0);
    const ProgramRun run = vtfont({"scale", "in.psf", "out.bdf", "200"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    const std::string bdf = text_of(read_file("out.bdf"));
    EXPECT_NE(bdf.find("FONT_ASCENT 6\nFONT_DESCENT 2\n"), std::string::npos) << bdf;
}

// A .fnt's glyphs have only their codes: a BDF takes them by the characters
// of their code page.
TEST_F(Scale, AFontOfCodesGoesToAFormatOfCharactersThroughItsCodePage) {
    // Both pictures fill the whole cell, 3 rows over the baseline and 1 under it, blank rows
    // included, as a font of fixed cells stores them.
    SourcePicture cell{.ascent = 3,
                       .descent = 1,
                       .glyphs = {{'A', 4, 0, -1, {".##.", "#..#", "####", "...."}},
                                  {0xE9, 4, 0, -1, {".#..", "###.", "#...", "###."}}}};
    write_file("in.fnt", fnt_bytes(cell, 0));
    const ProgramRun run = vtfont({"scale", "in.fnt", "out.bdf", "200"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    const std::string bdf = text_of(read_file("out.bdf"));
    EXPECT_NE(bdf.find("ENCODING 65\n"), std::string::npos) << bdf;
    EXPECT_NE(bdf.find("ENCODING 233\n"), std::string::npos) << bdf;  // é in CP1252
}

TEST_F(Scale, ReportsTheMethodTakenAndItsFigures) {
    write_bdf("in.bdf");
    const ProgramRun run = vtfont({"scale", "in.bdf", "out.bdf", "125", "--report"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    // Only the first line is compared whole. It also shows which method automatic settled on for
    // 125 %, as the command was given none.
    EXPECT_EQ(run.standard_error.substr(0, run.standard_error.find('\n')),
              "vtfont: in.bdf: scaled by 125 % with even");
    // Each figure stands on a line of its own, indented by two spaces, which is why the texts
    // start with a line break. The stem count after "0 of" is left open, since it follows from how
    // the stems are measured.
    for (const char* line :
         {"\n  uneven stems (widths): 0.0 % (0 of ", "\n  uneven stems (heights): 0.0 % ",
          "\n  strokes or holes changed: 0 of 4 glyphs\n",
          "\n  off the baseline, x-height or cap height: 0 of 4 glyphs\n"})
        EXPECT_NE(run.standard_error.find(line), std::string::npos) << run.standard_error;
}

// Status 2 is a mistake in the arguments, found before the source is read; status 1 is a failure
// with the files themselves. So the cases with status 1 need arguments that are all valid, or they
// would stop too early and test something else.
TEST_F(Scale, RefusesInOneLineAndKeepsAnExistingOutput) {
    write_bdf("in.bdf");
    // Named as a BDF but holding none, so the failure comes from the reader and not from a missing
    // file.
    write_file("junk.bdf", {'n', 'o', 't'});
    write_file("kept.psf", {'k', 'e', 'p', 't'});
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;
    };
    // A whole number is a percentage: 5 means 5 %, under the least of 10, and is not five times
    // the size. By 150 the factor is 3/2, which smooth cannot take, though 300 is fine for it.
    for (const Case& c : std::vector<Case>{
             {{"in.bdf", "kept.psf", "1.5"},
              2,
              "vtfont: factor 1.5 is a decimal: write it as 150 or 3/2"},
             {{"in.bdf", "kept.psf", "5"}, 2, "outside from 10 to 1000 per cent on each axis"},
             {{"in.bdf", "kept.psf", "big"}, 2, "'big' is no factor"},
             {{"in.bdf", "kept.psf", "150", "--method", "bold"},
              2,
              "--method is area|even|nearest|smooth, not 'bold'"},
             {{"in.bdf", "kept.psf", "150", "--method", "smooth"}, 2, "smooth takes whole factors"},
             {{"in.bdf", "kept.psf"}, 2, "a source font, an output file and a factor are needed"},
             {{"in.bdf", "kept.txt", "150"}, 2, "'kept.txt' ends in none of the endings of"},
             {{"missing.bdf", "kept.psf", "150"}, 1, "vtfont: missing.bdf: No such file"},
             {{"junk.bdf", "kept.psf", "150"}, 1, "vtfont: junk.bdf: "},
             {{"in.bdf", "kept.psf", "150"}, 1, "vtfont: in.bdf: "},  // proportional: no PSF
         }) {
        std::vector<std::string> command{"scale"};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = vtfont(command);
        EXPECT_EQ(run.exit_status, c.status) << c.said;
        EXPECT_NE(run.standard_error.find(c.said), std::string::npos) << run.standard_error;
        const size_t lines = static_cast<size_t>(
            std::count(run.standard_error.begin(), run.standard_error.end(), '\n'));
        // A usage error adds a second line after its message; a work failure is its message alone.
        EXPECT_EQ(lines, c.status == 2 ? 2u : 1u) << run.standard_error;
        // Looked at after each case and not once at the end, so that a refusal which damages the
        // file is caught at the case that did it.
        EXPECT_EQ(read_file("kept.psf"), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
    }
    // Nor is an unfinished output left beside it.
    std::vector<std::string> left;
    // The listing shows any leftover under whatever name it has. It comes in no set order, hence
    // the sort. kept.txt is absent because its case is refused before an output is made.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"in.bdf", "junk.bdf", "kept.psf"}));
}

TEST_F(Scale, DrawsAnOutlineFontAtItsSizeFirst) {
    const std::filesystem::path ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(ttf)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    // Copied into the test's own directory under a short name, which the message expected below
    // then carries.
    std::filesystem::copy_file(ttf, directory / "dv.ttf");
    // An outline has no pixels to scale until it is drawn at some size, so a run without --size is
    // refused.
    EXPECT_EQ(vtfont({"scale", "dv.ttf", "out.bdf", "200"}).standard_error,
              "vtfont: dv.ttf: it is an outline font: say with --size how many pixels per em to "
              "draw\n");
    // --size belongs to the reading and the factor to what was read: the glyphs are drawn at 8
    // pixels per em and those pixels are scaled, which is not the same as drawing at 16.
    const ProgramRun run = vtfont({"scale", "dv.ttf", "out.bdf", "200", "--size", "8"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    const std::vector<uint8_t> bdf = read_file("out.bdf");
    const std::string text(bdf.begin(), bdf.end());
    // A's advance: 5 pixels at 8, doubled; and every character of the
    // font's map is there, beyond what any code page holds.
    EXPECT_NE(text.find("STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 10 0\n"),
              std::string::npos);
    // This count belongs to the installed font file and not to the scaling: a DejaVu with another
    // character map would need another number here.
    EXPECT_NE(text.find("\nCHARS 3322\n"), std::string::npos);
}

// The console loads at most 512 glyphs: scale leaves a larger font's last
// characters out of a PSF as convert does.
TEST_F(Scale, APsfTakesAtMost512Glyphs) {
    // The end is not included: 0x100 to 0x357 are 600 glyphs. 512 fit, up to U+02FF, and the 88
    // from U+0300 on are left out.
    write_file("big.hex", hex_of_letter_a(0x100, 0x358));
    const ProgramRun run = vtfont({"scale", "big.hex", "big.psf", "200"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_error,
              "vtfont: big.hex: warning: 88 characters left out: U+0300-U+0357 past the most "
              "glyphs the format holds\n");
    const std::vector<uint8_t> psf = read_file("big.psf");
    ASSERT_GE(psf.size(), 20u);
    // Bytes 16 to 19 of a PSF2 header hold the number of glyphs, lowest byte first: 0x200 is 512.
    EXPECT_EQ(std::vector<uint8_t>(psf.begin() + 16, psf.begin() + 20),
              (std::vector<uint8_t>{0x00, 0x02, 0x00, 0x00}));
}

// BMFont's pages lie beside its descriptor: scale writes them and commits
// them with it, as convert does; a page that cannot be written leaves the
// files that were there as they were.
TEST_F(Scale, WritesABmfontAndItsPagesAsConvertDoes) {
    write_bdf("in.bdf");
    // Two folders let both runs use the name hud.fnt. The descriptor names its page after the
    // output, so different names would make the bytes differ.
    for (const char* folder : {"scaled", "converted"})
        std::filesystem::create_directory(directory / folder);
    const ProgramRun run =
        vtfont({"scale", "in.bdf", "scaled/hud.fnt", "150", "--format", "bmfont"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_error, "");
    // The font is scaled to a BDF first and then converted, so both routes give the BMFont writer
    // the same scaled glyphs.
    ASSERT_EQ(vtfont({"scale", "in.bdf", "big.bdf", "150"}).exit_status, 0);
    const ProgramRun convert =
        vtfont({"convert", "big.bdf", "converted/hud.fnt", "--format", "bmfont"});
    ASSERT_EQ(convert.exit_status, 0) << convert.standard_error;
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(directory / "scaled"))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written, (std::vector<std::string>{"hud.fnt", "hud_0.png"}));
    for (const std::string& name : written)
        EXPECT_EQ(read_file("scaled/" + name), read_file("converted/" + name)) << name;
    // 8 + 2 rows by 150 %.
    const std::string descriptor = text_of(read_file("scaled/hud.fnt"));
    // lineHeight is (8 + 2) x 1.5 = 15, and base, the rows over the baseline, 8 x 1.5 = 12.
    EXPECT_NE(descriptor.find("\ncommon lineHeight=15 base=12 "), std::string::npos) << descriptor;
    EXPECT_NE(descriptor.find("\npage id=0 file=\"hud_0.png\"\n"), std::string::npos);

    write_file("kept.fnt", {'k', 'e', 'p', 't'});
    // A directory under the page's name stops the page from being written whoever runs the test;
    // file permissions would not stop root.
    std::filesystem::create_directory(directory / "kept_0.png");
    struct Case {
        const char* out;
        const char* said;
    };
    for (const Case& c :
         {Case{"kept.fnt", "vtfont: kept_0.png: Is a directory\n"},
          Case{"-",
               "vtfont: -: the format writes 1 file beside the font, which standard output "
               "has no folder for: name an output file\n"}}) {
        const ProgramRun refused = vtfont({"scale", "in.bdf", c.out, "150", "--format", "bmfont"});
        EXPECT_EQ(refused.exit_status, 1) << c.out;
        EXPECT_EQ(refused.standard_error, c.said);
        EXPECT_EQ(refused.standard_output, "");
    }
    // The descriptor could have been written by itself; it must keep its old bytes because its
    // page failed.
    EXPECT_EQ(read_file("kept.fnt"), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
    EXPECT_TRUE(std::filesystem::is_directory(directory / "kept_0.png"));
}

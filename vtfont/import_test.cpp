/*
 * Runs the import command on small fonts built in the test directory and checks its exit status,
 * its messages and the glyphs it wrote. Pictures of glyphs are turned into BDF or FNT source
 * files, and the resulting VTB file is read back glyph by glyph or loaded through the font library
 * for its baseline. Messages are compared word for word, so a change of wording in the command has
 * to be made here too. A source that cannot be imported gives status 1, a wrong option status 2.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "formats/compression.h"
#include "formats/format_table.h"
#include "testing/font_fixtures.h"
#include "testing/source_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

using Import = VtfontTest;

// Copies the characters alone, without a terminating null, so the file holds exactly the text.
std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// A Unicode BDF: A on the baseline, é, ß reaching below it, ☺ and ─, whose
// ink starts left of its origin.
const SourcePicture unicode_font{.ascent = 5,
                                 .descent = 2,
                                 .glyphs = {{0x41, 5, 0, 0, {".##.", "#..#", "####", "#..#"}},
                                            {0xE9, 4, 0, 0, {"..#", ".#.", "###", "#.."}},
                                            {0xDF, 4, 0, -2, {"##.", "#.#", "##.", "#..", "#.."}},
                                            {0x263A, 7, 0, 1, {"#....#", ".####."}},
                                            {0x2500, 6, -1, 2, {"#######"}}}};

// A BDF of codes of its own, in CP437: ☺ and A.
SourcePicture cp437_font() {
    // Starts from the Unicode font to keep its ascent of 5 and descent of 2; the registry and
    // encoding set here are what make the codes the font's own.
    SourcePicture cp437 = unicode_font;
    cp437.registry = "IBM";
    cp437.encoding = "CP437";
    cp437.glyphs = {{0x01, 5, 0, 0, {"#.#", ".#."}}, {0x41, 5, 0, 0, {"###"}}};
    return cp437;
}

// The baseline drop the font library takes from the file.
int baseline_drop_of(const std::filesystem::path& file) {
    // The library keeps the loaded font in shared state, so it is reset before each load. A failed
    // load gives -1, since 0 is a real drop that one of the cases expects.
    font_reset_state();
    if (font_open_file(file.c_str()) == 0) return -1;
    return font_baseline_drop();
}

}  // namespace

TEST_F(Import, MapsAUnicodeFontThroughTheCodePage) {
    write_file("in.bdf", bytes_of(bdf_text(unicode_font)));
    const ProgramRun run = vtfont({"import", "in.bdf", "out.vtb", "--encoding", "CP437"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_output, "");
    const std::vector<uint8_t> out = read_file("out.vtb");
    // The rows are 6 and not the 7 of ascent and descent: the tallest images, A and é, have 4 rows
    // above the baseline, and 2 more lie below it. The file is 2 + 256 * 8 = 2050 bytes.
    ASSERT_EQ(out.size(), 2u + 256 * (2 + 6));  // 256 glyphs: ☺ is code 1; 1 byte x 6 rows
    // Every image stands on the bottom line, 2 rows below the baseline.
    EXPECT_EQ(glyph_in_file(out, 0x41),
              (FileGlyphPicture{5, {".##..", "#..#.", "####.", "#..#.", ".....", "....."}}));
    // The ink ends 1 row above the baseline, so 1 + 2 blank rows follow its 2 inked rows, 5 in
    // all. The seventh column comes from the advance.
    EXPECT_EQ(glyph_in_file(out, 1),
              (FileGlyphPicture{7, {"#....#.", ".####..", ".......", ".......", "......."}}));
    EXPECT_EQ(glyph_in_file(out, 196),  // widened by the column left of its origin
              (FileGlyphPicture{7, {"#######", ".......", ".......", ".......", "......."}}));
    // ß reaches down to the bottom line itself, so its 5 inked rows have no blank row under them.
    EXPECT_EQ(glyph_in_file(out, 225),
              (FileGlyphPicture{4, {"##..", "#.#.", "##..", "#...", "#..."}}));
    EXPECT_EQ(glyph_in_file(out, 0x82).rows.front(), "..#.");  // é, at its CP437 code
    // A stands on the baseline, so the drop equals the 2 rows of the descent.
    EXPECT_EQ(baseline_drop_of(directory / "out.vtb"), 2);
    // Five of the 256 codes are filled, which leaves 251; the gaps in the ranges are 0x01, 0x41,
    // 0x82, 0xc4 and 0xe1. The whole of standard error is compared, so a baseline or code page
    // warning would fail here.
    EXPECT_EQ(run.standard_error,
              "vtfont: in.bdf: warning: 251 codes have no glyph: 0x00 0x02-0x40 0x42-0x81 "
              "0x83-0xc3 0xc5-0xe0 0xe2-0xff\n"
              "vtfont: in.bdf: warning: 1 glyph has ink outside its advance, widened to hold it\n");

    // Without --encoding the characters are placed on ISO-8859-1, which has é and ß but neither ☺
    // nor ─; the import still succeeds.
    ASSERT_EQ(vtfont({"import", "in.bdf", "latin.vtb"}).exit_status, 0);
    const std::vector<uint8_t> latin = read_file("latin.vtb");
    EXPECT_EQ(glyph_in_file(latin, 233).rows.front(), "..#.");  // é at its ISO-8859-1 code
    EXPECT_EQ(latin[0], 0x81);                                  // é and ß lie outside 32..127
}

TEST_F(Import, GlyphSetsAndCompressedSources) {
    write_file("in.bdf.gz", gzip(bytes_of(bdf_text(unicode_font))));
    // An explicit 96 wins over the need for 256: é and ß find no place in the short set, and that
    // is no failure.
    ASSERT_EQ(vtfont({"import", "in.bdf.gz", "96.vtb", "--glyphs", "96"}).exit_status, 0);
    const std::vector<uint8_t> short_set = read_file("96.vtb");
    EXPECT_EQ(short_set[0], 0x01);
    // The glyphs keep their 6 rows in the short set, so the file has 2 + 96 * 8 = 770 bytes.
    EXPECT_EQ(short_set.size(), 2u + 96 * (2 + 6));
    EXPECT_EQ(glyph_in_file(short_set, 0x41).width, 5);

    SourcePicture ascii = unicode_font;
    // Keeps the first glyph, A, so that no code outside 32..127 is left to ask for the full set.
    ascii.glyphs.resize(1);
    write_file("ascii.bdf", bytes_of(bdf_text(ascii)));
    ASSERT_EQ(vtfont({"import", "ascii.bdf", "a.vtb"}).exit_status, 0);
    EXPECT_EQ(read_file("a.vtb")[0], 0x01);  // nothing outside 32..127: 96 glyphs
    // The same font with an explicit 256 shows that the option also overrides the choice in this
    // direction.
    ASSERT_EQ(vtfont({"import", "ascii.bdf", "b.vtb", "--glyphs", "256"}).exit_status, 0);
    EXPECT_EQ(read_file("b.vtb")[0], 0x81);
}

// A VTB font's baseline is where its A stands: where that is not the
// source's baseline, import says how far it moves and info says so of the
// source; the loaded font's baseline drop shows the move.
TEST_F(Import, SaysWhereTheBaselineMovesToWhereANeitherStandsOnItNorIsThere) {
    // B reaches 2 rows below the baseline in all the cases, which holds the bottom line in place.
    // The drop then follows A alone: 2 + 1 = 3 with A one row up, 2 - 1 = 1 with it one row down,
    // and 0 without an A.
    const SourceGlyphPicture b{0x42, 5, 0, -2, {"###", "#.#", "###", "#.."}};
    const struct {
        const char* what;
        std::vector<SourceGlyphPicture> glyphs;
        std::string where;  // the VTB font's baseline
        int drop;           // rows under A's ink above the bottom line, 2 below the baseline
    } cases[] = {
        {"on", {{0x41, 5, 0, 0, {"###", "#.#"}}, b}, "the font's own: A stands on it", 2},
        {"above",
         {{0x41, 5, 0, 1, {"###", "#.#"}}, b},
         "1 row above the font's own: A's ink ends 1 row above it",
         3},
        {"below",
         {{0x41, 5, 0, -1, {"###", "#.#"}}, b},
         "1 row below the font's own: A's ink ends 1 row below it",
         1},
        {"missing", {b}, "2 rows below the font's own, on its bottom row: no A has ink", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("in.bdf", bytes_of(bdf_text({.ascent = 5, .descent = 2, .glyphs = c.glyphs})));
        const ProgramRun run = vtfont({"import", "in.bdf", "out.vtb"});
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        const std::string warning = "vtfont: in.bdf: warning: the VTB font's baseline lies " +
                                    c.where + " (the font library takes it from A)\n";
        // Compares two truths: the warning must be there when the drop differs from the descent of
        // 2, and must be absent when A stands on the baseline.
        EXPECT_EQ(run.standard_error.find(warning) != std::string::npos, c.drop != 2)
            << run.standard_error;
        EXPECT_EQ(baseline_drop_of(directory / "out.vtb"), c.drop);
        // info gives the place of the baseline in all four cases, also where import has nothing to
        // warn of.
        EXPECT_NE(
            vtfont({"info", "in.bdf"}).standard_output.find("  VTB baseline:   " + c.where + "\n"),
            std::string::npos);
    }
}

// A font of codes of its own is imported as it is, and a VTB font keeps no
// code page: import names the page export and render need.
TEST_F(Import, NamesTheCodePageOfAFontOfItsOwnCodes) {
    const SourcePicture cp437 = cp437_font();
    write_file("dos.bdf", bytes_of(bdf_text(cp437)));
    // An FNT font made with 0 as the last argument is expected to name CP1252 as its page, which
    // differs from ISO-8859-1 and so brings the warning.
    write_file("ansi.fnt",
               fnt_bytes({.ascent = 1, .descent = 0, .glyphs = {{0x41, 4, 0, 0, {"####"}}}}, 0));
    std::vector<uint8_t> psf = {0x36, 0x04, 0, 1};  // PSF1 without a table, 1 row a glyph
    // One byte for each of 256 glyphs after the 4 bytes of header, 260 in all; 0xF0 draws the left
    // four pixels.
    psf.resize(psf.size() + 256, 0xF0);
    write_file("console.psf", psf);
    write_file("unicode.bdf", bytes_of(bdf_text(unicode_font)));
    const std::string advice = ", and a VTB font keeps no code page: give export and render ";
    const struct {
        const char* file;
        std::string warning;  // empty: none
    } cases[] = {
        {"dos.bdf", "its codes are CP437's" + advice + "--encoding CP437"},
        {"ansi.fnt", "its codes are CP1252's" + advice + "--encoding CP1252"},
        {"console.psf",
         "its codes are its own, in a code page it does not name, and a VTB font keeps none: give "
         "export and render that page's --encoding"},
        {"unicode.bdf", ""},  // placed by character on the page import was given
    };
    for (const auto& c : cases) {
        // No --encoding is passed, so the fonts with their own codes keep them and unicode.bdf
        // goes onto the default page.
        const ProgramRun run = vtfont({"import", c.file, "out.vtb"});
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        // Both forms of the warning contain the words "code page", so not finding them proves that
        // neither was printed.
        const size_t at = run.standard_error.find("code page");
        if (c.warning.empty()) {
            EXPECT_EQ(at, std::string::npos) << run.standard_error;
        } else {
            EXPECT_NE(run.standard_error.find("vtfont: " + std::string(c.file) +
                                              ": warning: " + c.warning + "\n"),
                      std::string::npos)
                << run.standard_error;
        }
    }
}

// A glyph that cannot be read is left out of the import, counted and named.
TEST_F(Import, LeavesOutAGlyphThatCannotBeReadAndNamesIt) {
    std::vector<uint8_t> fnt = fnt_bytes(
        {.ascent = 1, .descent = 0, .glyphs = {{0x41, 4, 0, 0, {"####"}}, {0x42, 4, 0, 0, {"##"}}}},
        0);
    // The glyph table starts at 118 with 4 bytes an entry, a 2-byte width and then a 2-byte
    // offset, low byte first. This is the high byte of the second offset, which becomes at least
    // 0xFF00, far beyond this small file.
    fnt[118 + 4 + 3] = 0xFF;  // the bits of 0x42, the second glyph, past the end
    write_file("broken.fnt", fnt);
    const ProgramRun run = vtfont({"import", "broken.fnt", "out.vtb"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_NE(run.standard_error.find("vtfont: broken.fnt: warning: 1 glyph is left out, its bits "
                                      "past the end of the face: 0x42\n"),
              std::string::npos)
        << run.standard_error;
    EXPECT_EQ(glyph_in_file(read_file("out.vtb"), 0x41).width, 4);
    // The code keeps its place in the VTB font, with a width of 0, while the glyph before it is
    // imported whole.
    EXPECT_EQ(glyph_in_file(read_file("out.vtb"), 0x42).width, 0);
}

// A font whose glyphs carry only their own codes keeps them, and takes an
// --encoding only when it is the font's own.
TEST_F(Import, KeepsTheOwnCodesOfAFontWithoutUnicode) {
    const SourcePicture cp437 = cp437_font();
    write_file("dos.bdf", bytes_of(bdf_text(cp437)));
    // No encoding, the page's name and another name for the same page must all give the same
    // result, so pages are not compared by spelling.
    for (const std::vector<std::string>& encoding :
         {std::vector<std::string>{}, {"--encoding", "CP437"}, {"--encoding", "ibm437"}}) {
        std::vector<std::string> arguments = {"import", "dos.bdf", "out.vtb"};
        arguments.insert(arguments.end(), encoding.begin(), encoding.end());
        ASSERT_EQ(vtfont(arguments).exit_status, 0);
        // The glyph is still at code 1; its 3 columns of ink are filled up to the advance of 5.
        EXPECT_EQ(glyph_in_file(read_file("out.vtb"), 1).rows.front(), "#.#..");
    }
    // Naming another page is an error even though the same font imports without the option: there
    // are no characters by which to move the glyphs.
    const ProgramRun refused = vtfont({"import", "dos.bdf", "other.vtb", "--encoding", "CP1252"});
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_EQ(refused.standard_error,
              "vtfont: dos.bdf: its glyphs carry only their own codes, in CP437: --encoding "
              "CP1252 cannot move them (leave it out, or name CP437)\n");

    // The copy still says CP437, but the FNT file made from it counts as CP1252, as the accepted
    // and the refused --encoding below show.
    SourcePicture windows = cp437;
    windows.glyphs = {{0x41, 4, 0, -2, {"....", "####", "#..#", "....", "....", "....", "...."}}};
    write_file("w.fnt", fnt_bytes(windows, 0));
    ASSERT_EQ(vtfont({"import", "w.fnt", "w.vtb", "--encoding", "CP1252"}).exit_status, 0);
    // The picture fills the 7 rows of the cell. Its blank top row is dropped and the 4 blank rows
    // at the bottom stay, since they hold the ink at its height: 6 rows remain.
    EXPECT_EQ(glyph_in_file(read_file("w.vtb"), 0x41),
              (FileGlyphPicture{4, {"####", "#..#", "....", "....", "....", "...."}}));
    EXPECT_EQ(vtfont({"import", "w.fnt", "x.vtb", "--encoding", "CP437"}).exit_status, 1);
    // Neither other.vtb nor x.vtb is listed, so the two refused imports created no output.
    EXPECT_EQ(entries(), (std::vector<std::string>{"dos.bdf", "out.vtb", "w.fnt", "w.vtb"}));
}

TEST_F(Import, RefusesWithOneLineAndLeavesNothing) {
    SourcePicture grey = unicode_font;
    grey.bits_per_pixel = 4;
    // One pixel over the limit of 248, by its advance alone: the ink is a single column.
    SourcePicture wide = unicode_font;
    wide.glyphs = {{0x41, 249, 0, 0, {"#"}}};
    write_file("grey.bdf", bytes_of(bdf_text(grey)));
    write_file("wide.bdf", bytes_of(bdf_text(wide)));
    write_file("text.txt", bytes_of("no font\n"));
    // The first bytes are enough for this file and for the xz and zstd ones below: the import is
    // refused on the signature, before anything is unpacked.
    write_file("font.bdf.bz2", bytes_of("BZh91AY&SY"));
    std::vector<uint8_t> cut = gzip(bytes_of(bdf_text(unicode_font)));
    // A gzip stream ends in 8 bytes of checksum and length, so taking off 9 also cuts into the
    // compressed data.
    cut.resize(cut.size() - 9);
    write_file("cut.gz", cut);
    write_file("empty.bdf", {});
    write_file("empty.gz", gzip({}));
    write_file("font.vtm", font_file_bytes({.glyphs = {{'A', {"#"}}}}));
    // The same bytes as font.vtm without an ending, so that it is recognised by its header and
    // exact length instead of its name.
    write_file("font", font_file_bytes({.glyphs = {{'A', {"#"}}}}));
    write_file("font.pcf.xz", {0xfd, '7', 'z', 'X', 'Z', 0});
    write_file("font.pcf.zst", {0x28, 0xb5, 0x2f, 0xfd, 0});
    // An older output that a refused import must leave alone; its content is checked after each
    // case.
    write_file("OUT.vtb", bytes_of("old"));
    const std::string already =
        ": it is already a VTB font: vtzoom, vtb2vtm and the other vtfont commands read it as it "
        "is\n";
    // The arguments leave out the subcommand and the output, which the loop adds. The error is the
    // beginning of the expected text: the text.txt case stops at "0x" and so leaves FreeType's
    // code open.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"missing.bdf"}, 1, "vtfont: missing.bdf: No such file or directory\n"},
        {{"grey.bdf"},
         1,
         "vtfont: grey.bdf: its strike is in shades of grey; only one-bit strikes are read\n"},
        {{"wide.bdf"},
         1,
         "vtfont: wide.bdf: the glyph of code 0x41 is 249 pixels wide; a VTB glyph is at most "
         "248\n"},
        {{"text.txt"},
         1,
         "vtfont: text.txt: it is no font vtfont reads (" +
             format_list(imported_format, FormatShown::labels, ", ") +
             "), "
             "or a damaged one: FreeType error 0x"},
        {{"font.bdf.bz2"},
         1,
         "vtfont: font.bdf.bz2: it is compressed with bzip2, which vtfont does not read: unpack "
         "it first (bunzip2)\n"},
        {{"cut.gz"}, 1, "vtfont: cut.gz: the gzip stream is cut off\n"},
        {{"empty.bdf"}, 1, "vtfont: empty.bdf: empty file\n"},
        {{"empty.gz"}, 1, "vtfont: empty.gz: empty file\n"},
        {{"font.vtm"}, 1, "vtfont: font.vtm" + already},
        {{"font"}, 1, "vtfont: font" + already},  // by its bytes alone
        {{"font.pcf.xz"},
         1,
         "vtfont: font.pcf.xz: it is compressed with xz, which vtfont does not read: unpack it "
         "first (unxz)\n"},
        {{"font.pcf.zst"},
         1,
         "vtfont: font.pcf.zst: it is compressed with zstd, which vtfont does not read: unpack "
         "it first (unzstd)\n"},
        {{"grey.bdf", "--size", "9"},
         1,
         "vtfont: grey.bdf: it has no strike of 9 pixels; its sizes: 7 pixels\n"},
        {{"grey.bdf", "--encoding", "NO-SUCH"},
         2,
         "vtfont: 'NO-SUCH' is no encoding iconv knows\n"},
        {{"grey.bdf", "--glyphs", "128"}, 2, "vtfont: --glyphs is 96 or 256\n"},
        // --format chooses the reader; only the formats vtfont reads.
        {{"text.txt", "--format", "hex"},
         1,
         "vtfont: text.txt: line 1: no colon between the code and the bitmap\n"},
        {{"grey.bdf", "--format", "psf1"},
         2,
         "vtfont: --format is " + format_list(imported_format, FormatShown::names, " or ") +
             ", not 'psf1'\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"import"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back("OUT.vtb");
        const ProgramRun run = vtfont(arguments);
        EXPECT_EQ(run.exit_status, c.status) << c.arguments[0];
        EXPECT_EQ(run.standard_error.substr(0, c.error.size()), c.error) << c.arguments[0];
        // The comparison above covers only the beginning, so the count makes sure that a failed
        // import prints one line and no more. Usage errors are left out of this count.
        if (c.status == 1) {
            EXPECT_EQ(std::count(run.standard_error.begin(), run.standard_error.end(), '\n'), 1)
                << c.arguments[0];
        }
        EXPECT_EQ(read_file("OUT.vtb"), bytes_of("old")) << c.arguments[0];
    }
    // Eleven sources and OUT.vtb; missing.bdf was never written, and a temporary file left behind
    // would raise the count.
    EXPECT_EQ(entries().size(), 12u);  // the inputs and the old output, nothing more
}

// An outline font is drawn at the size asked for; without one, the refusal
// names the option.
TEST_F(Import, DrawsAnOutlineFontAtTheSizeGiven) {
    const std::filesystem::path ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(ttf)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    // Copied into the test directory so that the command can be given the short name its messages
    // repeat.
    std::filesystem::copy_file(ttf, directory / "dv.ttf");
    const ProgramRun refused = vtfont({"import", "dv.ttf", "out.vtb"});
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_EQ(refused.standard_error,
              "vtfont: dv.ttf: it is an outline font: say with --size how many pixels per em to "
              "draw\n");
    // The refusal must come before an output file is created.
    EXPECT_FALSE(std::filesystem::exists(directory / "out.vtb"));

    const ProgramRun run = vtfont({"import", "dv.ttf", "out.vtb", "--size", "16"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    const FileGlyphPicture a = glyph_in_file(read_file("out.vtb"), 0x41);
    EXPECT_EQ(a.width, 10);
    const std::vector<std::string> ink = {"....##....", "...###....", "...####...", "...#.##...",
                                          "...#..#...", "..##..#...", "..##..##..", "..#...##..",
                                          ".#######..", ".##....##.", ".#.....##.", "##......#."};
    // Makes sure of at least 12 + 4 = 16 rows, without which the iterators below would start
    // before the first row.
    ASSERT_GE(a.rows.size(), ink.size() + 4);  // 4 rows below the baseline
    // Steps over the 4 rows below the baseline and takes the 12 above them; the 12 has to match
    // the number of rows in ink.
    EXPECT_EQ(std::vector<std::string>(a.rows.end() - 4 - 12, a.rows.end() - 4), ink);
}

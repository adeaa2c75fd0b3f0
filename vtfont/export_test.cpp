/*
 * Runs the vtfont program on small and sample fonts and checks what its export writes. Fonts go
 * out in a format and back through import, and are compared by width and by ink measured from the
 * baseline, since blank rows around a glyph may change on the way. Other tests look into the BDF
 * and PSF output directly, or hand exported files to the X11 and kbd tools and skip where those
 * are not installed. The last test checks exit statuses, messages and that refused exports leave
 * no file behind.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/compression.h"
#include "formats/format_table.h"
#include "testing/font_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

using Export = VtfontTest;

// A glyph's inked pixels as (column, rows above the baseline), the baseline
// lying `drop` rows above the image's bottom row.
std::vector<std::pair<int, int>> ink_of(const FileGlyphPicture& glyph, int drop) {
    std::vector<std::pair<int, int>> ink;
    const int height = static_cast<int>(glyph.rows.size());
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.rows[static_cast<size_t>(row)][static_cast<size_t>(x)] == '#')
                ink.emplace_back(x, height - 1 - row - drop);
    return ink;
}

// Blank rows under the letter A: where a font's baseline lies.
int baseline_drop(const std::vector<uint8_t>& file) {
    // Counts up from the bottom row to the first one with ink: an A of ".#.", "#.#", "###", "..."
    // gives 1. An A without rows or without ink gives 0.
    const FileGlyphPicture a = glyph_in_file(file, 'A');
    int blank = 0;
    for (auto row = a.rows.rbegin(); row != a.rows.rend(); ++row, ++blank)
        if (row->find('#') != std::string::npos) return blank;
    return 0;
}

// Every glyph of the original comes back as wide as it was, with the same
// ink on the same baseline.
void expect_same_glyphs(const std::vector<uint8_t>& original, const std::vector<uint8_t>& back,
                        const std::string& what) {
    // Each file has its own drop, because the import may store the letter A with fewer blank rows
    // under it than the first font did.
    const int drop = baseline_drop(original), back_drop = baseline_drop(back);
    for (int code = 0; code < 256; ++code) {
        const FileGlyphPicture glyph = glyph_in_file(original, static_cast<uint8_t>(code));
        // A code of width 0 has no glyph to compare.
        if (glyph.width == 0) continue;
        const FileGlyphPicture returned = glyph_in_file(back, static_cast<uint8_t>(code));
        // A failed ASSERT leaves only this helper, at the first code that differs; the calling
        // test goes on to its next format.
        ASSERT_EQ(returned.width, glyph.width) << what << " code " << code;
        ASSERT_EQ(ink_of(returned, back_drop), ink_of(glyph, drop)) << what << " code " << code;
    }
}

// Whether the file holds its glyphs as the importer makes them: every image
// from its top inked row down, a glyph without ink 0 rows high, the slots
// as small as the glyphs allow.
bool importer_shaped(const std::vector<uint8_t>& file) {
    int widest = 0, tallest = 0;
    for (int code = 0; code < 256; ++code) {
        const FileGlyphPicture glyph = glyph_in_file(file, static_cast<uint8_t>(code));
        const bool ink =
            std::any_of(glyph.rows.begin(), glyph.rows.end(),
                        [](const std::string& row) { return row.find('#') != std::string::npos; });
        // A glyph without ink must have no rows at all, and one with ink must have some in its
        // first row. A space stored as four blank rows is therefore enough to make the answer
        // false.
        if (!ink ? !glyph.rows.empty() : glyph.rows.front().find('#') == std::string::npos)
            return false;
        widest = std::max(widest, glyph.width);
        tallest = std::max(tallest, static_cast<int>(glyph.rows.size()));
    }
    // The low 7 bits of the first byte are the bytes in a slot's row, the top bit being the mark
    // of a full set, and the second byte is the slot's rows. A widest glyph of 8 pixels needs (8 +
    // 7) / 8 = 1 byte, one of 9 needs 2.
    return (file[0] & 0x7F) == (widest + 7) / 8 && file[1] == tallest;
}

std::vector<uint8_t> sample(const char* name) {
    return read_file_bytes(std::filesystem::path(SAMPLE_DIR) / name);
}

}  // namespace

TEST_F(Export, EveryFormatComesBackThroughImport) {
    write_file("u96.vtb", sample("unifont96.vtb"));
    write_file("u256.vtb", sample("unifont256.vtb"));
    // The tools are given lower-case output names, but the cases below open FIXED.VTM and
    // ZOOM.VTB: the names come out in upper case.
    ASSERT_EQ(run_tool(VTB2VTM_PATH, {"u96.vtb", "fixed.vtm"}).exit_status, 0);
    ASSERT_EQ(run_tool(VTZOOM_PATH, {"u256.vtb", "zoom.vtb", "150"}).exit_status, 0);
    write_font("tiny.vtb", {.glyphs = {{'A', {".#.", "#.#", "###", "..."}},
                                       {' ', {"....", "....", "....", "...."}},
                                       {'g', {"##", ".#", "##"}}}});
    // Only FIXED.VTM goes through psf and hex. PSF needs one width for all glyphs, which vtb2vtm
    // provides, and hex takes only widths of 8 or 16.
    const struct {
        const char* font;
        std::vector<const char*> formats;
    } cases[] = {
        // A .fnt has a glyph for every code from its first to its last, so
        // only fonts without gaps come back byte for byte through it.
        {"u96.vtb", {"bdf", "otb", "pcf", "fnt", "fon"}},
        {"u256.vtb", {"bdf", "otb", "pcf"}},
        {"FIXED.VTM", {"bdf", "psf", "hex", "otb", "pcf", "fnt", "fon"}},
        {"ZOOM.VTB", {"bdf", "otb", "pcf"}},
        {"tiny.vtb", {"bdf", "otb", "pcf"}},
    };
    int same_bytes = 0;
    for (const auto& c : cases) {
        const std::vector<uint8_t> original = read_file(c.font);
        for (const char* format : c.formats) {
            const std::string what = std::string(c.font) + " as " + format;
            // The ending .font belongs to no format, so --format alone decides what is written,
            // and import has to tell the format without help from the name.
            const ProgramRun exported = vtfont({"export", c.font, "out.font", "--format", format});
            ASSERT_EQ(exported.exit_status, 0) << what << ": " << exported.standard_error;
            // The top bit of the first byte marks a font of 256 glyphs. Import is asked for the
            // same set, as otherwise the files could not match byte for byte.
            const ProgramRun imported = vtfont(
                {"import", "out.font", "back.vtb", "--glyphs", original[0] & 0x80 ? "256" : "96"});
            ASSERT_EQ(imported.exit_status, 0) << what << ": " << imported.standard_error;
            const std::vector<uint8_t> back = read_file("back.vtb");
            expect_same_glyphs(original, back, what);
            // Where the bottom line stays and the glyphs are as the
            // importer makes them, so are the bytes.
            if (std::string(format) != "hex" && importer_shaped(original)) {
                EXPECT_EQ(back, original) << what;
                ++same_bytes;
            }
        }
    }
    // The byte comparison above runs only under a condition; this count keeps the test from
    // passing without ever having made it.
    EXPECT_GE(same_bytes, 2);  // the small font, at least
}

// A name ending in .gz after the format's ending gets the format's bytes
// gzip-compressed, for every format (BDF once came out plain under such a
// name), and the importer reads them back compressed.
TEST_F(Export, GzipsEveryFormatWhoseNameEndsInGz) {
    write_file("u96.vtb", sample("unifont96.vtb"));
    ASSERT_EQ(run_tool(VTB2VTM_PATH, {"u96.vtb", "fixed.vtm"}).exit_status, 0);
    // The font has to be the fixed-width one, since the list includes psf, psf1 and hex. The last
    // entry takes its format from --format, so there .gz follows a name without a format's ending.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"out.bdf"},
                                               {"out.pcf"},
                                               {"out.fnt"},
                                               {"out.fon"},
                                               {"out.otb"},
                                               {"out.psf"},
                                               {"out.hex"},
                                               {"out.font", "--format", "psf1"}}) {
        const std::string& plain = arguments[0];
        std::vector<std::string> packed = arguments;
        packed[0] += ".gz";
        for (const auto& out : {arguments, packed}) {
            std::vector<std::string> command = {"export", "FIXED.VTM"};
            command.insert(command.end(), out.begin(), out.end());
            ASSERT_EQ(vtfont(command).exit_status, 0) << out[0];
        }
        const std::vector<uint8_t> compressed = read_file(packed[0]);
        // The next two lines index the bytes, so a shorter file has to stop the test here.
        ASSERT_GE(compressed.size(), 2u);
        // 0x1f 0x8b are the two bytes that every gzip stream starts with.
        EXPECT_EQ(compressed[0], 0x1f) << packed[0];
        EXPECT_EQ(compressed[1], 0x8b) << packed[0];
        // The two files come from separate runs, so this also needs export to write the same bytes
        // each time.
        EXPECT_EQ(gunzip(compressed), read_file(plain)) << packed[0];
        ASSERT_EQ(vtfont({"import", plain, "plain.vtb"}).exit_status, 0) << plain;
        ASSERT_EQ(vtfont({"import", packed[0], "packed.vtb"}).exit_status, 0) << packed[0];
        EXPECT_EQ(read_file("packed.vtb"), read_file("plain.vtb")) << packed[0];
    }
}

// Code 1 is a smiley in CP437, U+263A or 9786 in decimal, and a control character in ISO-8859-1,
// so the results below show that --encoding was followed.
TEST_F(Export, CodesBecomeTheCharactersOfTheEncoding) {
    write_font("dos.vtb", {.full_set = true,
                           .glyphs = {{1, {"#.#.....", "........", "#.#.....", ".#......"}},
                                      {'A', {".##.....", "#..#....", "####....", "........"}}}});
    ASSERT_EQ(vtfont({"export", "dos.vtb", "dos.bdf", "--encoding", "CP437"}).exit_status, 0);
    const std::vector<uint8_t> bdf = read_file("dos.bdf");
    const std::string text(bdf.begin(), bdf.end());
    EXPECT_NE(text.find("STARTCHAR uni263A\nENCODING 9786\n"), std::string::npos);
    // The cell has 4 rows and the A leaves the last one blank, so 1 row lies below the baseline
    // and 4 - 1 = 3 above it.
    EXPECT_NE(text.find("FONT_ASCENT 3\nFONT_DESCENT 1\n"), std::string::npos);
    EXPECT_NE(text.find("SPACING \"C\""), std::string::npos);
    EXPECT_NE(text.find("CHARS 2\n"), std::string::npos);

    ASSERT_EQ(vtfont({"export", "dos.vtb", "dos.psf", "--encoding", "CP437"}).exit_status, 0);
    const std::vector<uint8_t> psf = read_file("dos.psf");
    // A PSF2 file has a header of 32 bytes, then the glyphs, here 256 of 4 rows at 1 byte each,
    // then the table. In the table an empty entry is just its end byte, the smiley takes 3 bytes
    // and the end byte, and A takes 1 and the end byte: 1316 bytes in all.
    ASSERT_EQ(psf.size(), 32u + 256 * 4 + 254 + 4 + 2);  // 254 empty entries, ☺ and A
    // Glyph 1 starts one glyph of 4 bytes after the header. Its rows read as bits with the
    // leftmost pixel highest: "#.#....." is 0xA0 and ".#......" is 0x40.
    EXPECT_EQ(std::vector<uint8_t>(psf.begin() + 32 + 4, psf.begin() + 32 + 8),
              (std::vector<uint8_t>{0xA0, 0x00, 0xA0, 0x40}));  // glyph 1 at its cell's bottom
    // U+263A in UTF-8, then 0xFF, which ends a glyph's entry in a PSF2 table.
    const std::vector<uint8_t> smiley = {0xE2, 0x98, 0xBA, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(psf.begin() + 32 + 1024 + 1, psf.begin() + 32 + 1024 + 5),
              smiley);  // glyph 0 has an empty entry, glyph 1 ☺

    ASSERT_EQ(vtfont({"export", "dos.vtb", "dos.psf.gz", "--encoding", "CP437"}).exit_status, 0);
    // Import needs the same --encoding, to put the smiley back on code 1.
    ASSERT_EQ(vtfont({"import", "dos.psf.gz", "back.vtb", "--encoding", "CP437"}).exit_status, 0);
    expect_same_glyphs(read_file("dos.vtb"), read_file("back.vtb"), "psf.gz");
}

// Has a reader from outside this program confirm the table: position 1 must give the smiley and
// position 0x41 the letter A.
TEST_F(Export, PsfTableReadsBackInKbd) {
    if (!std::filesystem::exists("/usr/bin/psfgettable"))
        GTEST_SKIP() << "psfgettable is not installed (Debian package kbd)";
    write_font("dos.vtb", {.full_set = true,
                           .glyphs = {{1, {"#.#.....", "........", "#.#.....", ".#......"}},
                                      {'A', {".##.....", "#..#....", "####....", "........"}}}});
    ASSERT_EQ(vtfont({"export", "dos.vtb", "dos.psf", "--encoding", "CP437"}).exit_status, 0);
    const ProgramRun table = run_tool("/usr/bin/psfgettable", {"dos.psf"});
    ASSERT_EQ(table.exit_status, 0) << table.standard_error;
    EXPECT_NE(table.standard_output.find("0x001\tU+263a\n"), std::string::npos)
        << table.standard_output;
    EXPECT_NE(table.standard_output.find("0x041\tU+0041\n"), std::string::npos);
}

TEST_F(Export, BdfPassesBdftopcf) {
    if (!std::filesystem::exists("/usr/bin/bdftopcf"))
        GTEST_SKIP() << "bdftopcf is not installed (Debian package xfonts-utils)";
    write_file("u256.vtb", sample("unifont256.vtb"));
    ASSERT_EQ(vtfont({"export", "u256.vtb", "u.bdf", "--encoding", "CP437"}).exit_status, 0);
    const ProgramRun converted = run_tool("/usr/bin/bdftopcf", {"-o", "u.pcf", "u.bdf"});
    EXPECT_EQ(converted.exit_status, 0);
    // Complaints from bdftopcf count as failures even when it converts the file, so its output has
    // to be empty as well as its status 0.
    EXPECT_EQ(converted.standard_error, "");
    EXPECT_EQ(converted.standard_output, "");
}

// X11's tools find the x-height by the glyph named 'x' where the font has
// no X_HEIGHT of its own: a font exported from helvR14 keeps its 8 rows.
TEST_F(Export, BdfKeepsTheXHeightAndCapHeightThroughBdftopcfAndPcf2bdf) {
    const char* const helvetica = "/usr/share/fonts/X11/75dpi/helvR14.pcf.gz";
    for (const char* needed : {helvetica, "/usr/bin/bdftopcf", "/usr/bin/pcf2bdf"})
        if (!std::filesystem::exists(needed))
            GTEST_SKIP() << needed
                         << " is not installed (Debian packages xfonts-75dpi, xfonts-utils, "
                            "pcf2bdf)";
    ASSERT_EQ(vtfont({"import", helvetica, "helv.vtb"}).exit_status, 0);
    ASSERT_EQ(vtfont({"export", "helv.vtb", "helv.bdf"}).exit_status, 0);
    const ProgramRun compiled = run_tool("/usr/bin/bdftopcf", {"-o", "helv.pcf", "helv.bdf"});
    ASSERT_EQ(compiled.exit_status, 0) << compiled.standard_error;
    const ProgramRun back = run_tool("/usr/bin/pcf2bdf", {"helv.pcf"});
    ASSERT_EQ(back.exit_status, 0) << back.standard_error;
    // The line breaks at both ends make each match a whole line, so "X_HEIGHT 8" is not found
    // inside "X_HEIGHT 80". STARTCHAR x is the name the X11 tools look for.
    for (const char* line : {"\nX_HEIGHT 8\n", "\nCAP_HEIGHT 11\n", "\nSTARTCHAR x\n"})
        EXPECT_NE(back.standard_output.find(line), std::string::npos) << line;
}

TEST_F(Export, RefusesWithOneLineAndLeavesNothing) {
    write_file("u96.vtb", sample("unifont96.vtb"));
    write_font("nine.vtb", {.glyphs = {{'A', {"#........", "#########"}}}});
    // Status 1 is for work that failed on a font or an output, status 2 for a wrong command line.
    // The 9-pixel glyph is one too wide for psf1 and fits neither width of hex.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"u96.vtb", "out.psf"},
         1,
         "vtfont: u96.vtb: its glyphs are 4 to 8 pixels wide; a console font needs one width "
         "(make one with vtb2vtm)\n"},
        {{"nine.vtb", "out.hex"},
         1,
         "vtfont: nine.vtb: the glyph of code 0x41 is 9 pixels wide; a .hex glyph is 8 or 16\n"},
        {{"nine.vtb", "out.psf", "--format", "psf1"},
         1,
         "vtfont: nine.vtb: its glyphs are 9 pixels wide; PSF1 holds only 8 (write PSF2 "
         "instead)\n"},
        {{"nine.vtb", "no/such/dir/out.bdf"},
         1,
         "vtfont: no/such/dir/out.bdf: No such file or directory\n"},
        {{"nine.vtb", "out.txt"}, 2, "vtfont: 'out.txt' ends in none of "},
        {{"nine.vtb", "out.bdf", "--format", "vtb"},
         2,
         "vtfont: --format is " + format_list(exported_format, FormatShown::names, " or ") +
             ", not 'vtb'\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"export"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = vtfont(arguments);
        EXPECT_EQ(run.exit_status, c.status) << c.arguments[1];
        // Only the start is compared, because the message about endings goes on with a list that
        // the case does not spell out.
        EXPECT_EQ(run.standard_error.substr(0, c.error.size()), c.error) << c.arguments[1];
    }
    // Just the two input fonts may remain, so neither an output nor a temporary file has survived
    // a refusal.
    EXPECT_EQ(entries(), (std::vector<std::string>{"nine.vtb", "u96.vtb"}));
}

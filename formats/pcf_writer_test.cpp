#include "formats/pcf_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/compression.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/format_refusal.h"
#include "testing/freetype_font.h"
#include "testing/run_program.h"
#include "testing/temp_files.h"

namespace {

namespace fs = std::filesystem;

// In character order, as FreeType lists them: a space without ink, a
// descender, ink left of the origin and past the advance, characters past
// one byte.
BitmapFont unicode_font() {
    BitmapFont font =
        bitmap_font_of({.glyphs = {{0x20, 6, 0, 0, {}},
                                   {0x41, 6, 0, 0, {".##.", "#..#", "####", "#..#"}},
                                   {0x67, 5, 0, -2, {"###", "#.#", "###", "..#", "##."}},
                                   {0x2500, 8, -1, 3, {"##########"}},
                                   {0x263A, 8, 1, 1, {"#....#", ".####.", "......"}}}});
    font.properties = {{"COPYRIGHT", "Public domain"}, {"X_HEIGHT", "7"}, {"FOUNDRY", "Test"}};
    return font;
}

std::vector<uint8_t> written(const BitmapFont& font) {
    std::vector<uint8_t> bytes;
    write_pcf(memory_sink(bytes), font, {});
    return bytes;
}

// The format of the table of that type, from the table of contents.
uint32_t table_format(const std::vector<uint8_t>& bytes, uint32_t type) {
    const auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     bytes[at + 3] << 24);
    };
    for (uint32_t i = 0; i < le32(4); ++i)
        if (le32(8 + i * 16) == type) return le32(12 + i * 16);
    return 0xFFFFFFFF;
}

std::string find_program(const char* name) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::string path = std::string(folder) + "/" + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

ProgramRun run(std::vector<std::string> arguments) {
    ProgramLaunch launch;
    launch.arguments = std::move(arguments);
    return run_program(launch);
}

TEST(PcfWriter, FreeTypeReadsBackEveryGlyphAdvanceAndInkBox) {
    const BitmapFont font = unicode_font();
    const std::vector<uint8_t> bytes = written(font);
    const BitmapFont back = freetype_font(bytes);
    EXPECT_EQ(glyph_listing(back), glyph_listing(font));
    EXPECT_EQ(back.family, "Fixture");
    EXPECT_EQ(back.ascent, 12);
    EXPECT_EQ(back.descent, 4);
    EXPECT_EQ(table_format(bytes, 1 << 2), 0x10Eu);  // metrics compressed, big-endian, MSB, pad 4
    EXPECT_EQ(table_format(bytes, 1 << 3), 0x0Eu);
}

// The rows are cut to the ink and shifted to the row's first bit: ink after
// every number of blank columns, narrower and wider than a byte, with blank
// rows and columns around it, in rows of up to 64 pixels and wider ones,
// comes back pixel for pixel.
TEST(PcfWriter, InkAtAnyColumnComesBackPixelForPixel) {
    SourcePicture picture;
    uint32_t character = 0x21;
    for (const int blank : {0, 1, 3, 7, 8, 9, 15, 60})
        for (const int ink : {1, 5, 8, 9, 17}) {
            const int width = blank + ink + 3;
            std::vector<std::string> rows(4, std::string(static_cast<size_t>(width), '.'));
            for (int column = 0; column < ink; ++column) {
                rows[1][static_cast<size_t>(blank + column)] = column % 3 ? '#' : '.';
                rows[2][static_cast<size_t>(blank + column)] = '#';
            }
            picture.glyphs.push_back({character++, width, 0, 0, rows});
        }
    const BitmapFont font = bitmap_font_of(picture);
    EXPECT_EQ(glyph_listing(freetype_font(written(font))), glyph_listing(font));
}

TEST(PcfWriter, MetricsPastOneByteAreWrittenWhole) {
    BitmapFont font = bitmap_font_of(
        {.ascent = 150,
         .descent = 10,
         .glyphs = {{0x41, 300, 200, 140, {"#..#"}}, {0x42, 3, 0, -10, {"#", "#"}}}});
    const std::vector<uint8_t> bytes = written(font);
    EXPECT_EQ(table_format(bytes, 1 << 2), 0x0Eu);
    EXPECT_EQ(glyph_listing(freetype_font(bytes)), glyph_listing(font));
}

TEST(PcfWriter, Pcf2bdfGivesBackTheGlyphsAndTheProperties) {
    const std::string pcf2bdf = find_program("pcf2bdf");
    if (pcf2bdf.empty()) GTEST_SKIP() << "pcf2bdf is not installed";
    const BitmapFont font = unicode_font();
    const fs::path folder = make_temp_directory("pcf2bdf");
    write_file_bytes(folder / "font.pcf", written(font));
    const ProgramRun converted =
        run({pcf2bdf, "-o", (folder / "font.bdf").string(), (folder / "font.pcf").string()});
    ASSERT_EQ(converted.exit_status, 0) << converted.standard_error;
    const std::vector<uint8_t> bdf = read_file_bytes(folder / "font.bdf");
    const std::string text(bdf.begin(), bdf.end());
    fs::remove_all(folder);
    EXPECT_EQ(glyph_listing(freetype_font(bdf)), glyph_listing(font));
    for (const char* line : {"FONT -Test-Fixture-Medium-R-Normal--16-154-75-75-P-66-ISO10646-1\n",
                             "COPYRIGHT \"Public domain\"\n", "X_HEIGHT 7\n", "FONT_ASCENT 12\n",
                             "CHARSET_REGISTRY \"ISO10646\"\n", "STARTCHAR uni263A\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

// X11's own Unicode fonts, where xfonts-base is installed: each read by
// FreeType, written and read back glyph for glyph.
TEST(PcfWriter, XfontsComeBackGlyphForGlyph) {
    const fs::path folder = "/usr/share/fonts/X11/misc";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no X11 fonts installed";
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The Unicode ones: no charset in the name, and characters for codes.
        if (!name.ends_with(".pcf.gz") || name.find('-') != std::string::npos) continue;
        SCOPED_TRACE(name);
        const BitmapFont font = freetype_font(gunzip(read_file_bytes(entry.path())));
        if (font.glyphs.empty() || font.glyphs.front().character == no_key) continue;
        EXPECT_EQ(glyph_listing(freetype_font(written(font))), glyph_listing(font));
        ++fonts;
    }
    if (fonts == 0) GTEST_SKIP() << "no Unicode font in " << folder;
}

// The X server's own reading: the font's folder, indexed by mkfontdir, as
// the font path of a virtual server, and the font it opens by its name.
// (The path is given on the server's command line: Debian's Xvfb answers
// `xset +fp` without changing its path.)
TEST(PcfWriter, AnXServerOpensTheFontOnItsPath) {
    const std::string xvfb_run = find_program("xvfb-run"), mkfontdir = find_program("mkfontdir");
    if (xvfb_run.empty() || mkfontdir.empty() || find_program("xauth").empty() ||
        find_program("xlsfonts").empty())
        GTEST_SKIP() << "xvfb, xauth, xfonts-utils or x11-utils is not installed";
    const fs::path folder = make_temp_directory("pcf-x11");
    write_file_bytes(folder / "fixture.pcf", written(unicode_font()));
    const ProgramRun indexed = run({mkfontdir, folder.string()});
    ASSERT_EQ(indexed.exit_status, 0) << indexed.standard_error;
    const char* name = "-test-fixture-medium-r-normal--16-154-75-75-p-66-iso10646-1";
    const ProgramRun listed = run({xvfb_run, "-a", "-s", "-fp " + folder.string() + "/,built-ins",
                                   "xlsfonts", "-ll", "-fn", name});
    fs::remove_all(folder);
    EXPECT_EQ(listed.exit_status, 0) << listed.standard_error;
    for (const std::string& line :
         {std::string("name:  ") + name + "\n", std::string("  ascent:\t\t12\n"),
          std::string("  descent:\t\t4\n"),
          std::string("\tmin\t\t   5    -1     0     0    -3  0x0000\n"),
          std::string("\tmax\t\t   8     1     9     4     2  0x0000\n"),
          std::string("      COPYRIGHT             Public domain\n"),
          std::string("      X_HEIGHT              7\n")})
        EXPECT_NE(listed.standard_output.find(line), std::string::npos)
            << line << listed.standard_output;
}

TEST(PcfWriter, LeavesOutGlyphsWithoutACharacterAndSecondsOfOne) {
    BitmapFont font = unicode_font();
    const std::string listing = glyph_listing(font);
    font.glyphs.insert(font.glyphs.begin() + 2, font.glyphs[1]);  // a second A, of another advance
    font.glyphs[2].advance = 9;
    font.glyphs.push_back(font.glyphs[1]);
    font.glyphs.back().character = no_key;
    EXPECT_EQ(glyph_listing(freetype_font(written(font))), listing);
}

TEST(PcfWriter, RefusesWhatItCannotWrite) {
    const struct {
        const char* what;
        int32_t character;
        int advance;
        const char* reason;
    } cases[] = {
        {"one above U+FFFF", 0x1F600, 6, "and one for a higher one"},
        {"an advance past 16 bits", 0x42, 40000,
         "a glyph's metric of 40000 pixels is beyond a PCF's 16 bits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapFont font = unicode_font();
        font.glyphs[1].character = c.character;
        font.glyphs[1].advance = c.advance;
        expect_format_error([&] { written(font); }, c.reason);
    }
}

}  // namespace

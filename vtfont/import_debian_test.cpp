// Imports of the fonts Debian installs, fed to both tools. Each case skips
// with a message where its package is missing.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/font_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

// A skip or a failed ASSERT inside the helper returns from the helper alone. A test must therefore
// check IsSkipped() and HasFailure() before it reads in.vtb, which may not exist.
class DebianImport : public VtfontTest {
   protected:
    // Imports the font and runs both tools on the result.
    void import_and_convert(const std::string& source, const std::vector<std::string>& options) {
        if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
        std::vector<std::string> arguments = {"import", source, "in.vtb"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProgramRun imported = vtfont(arguments);
        ASSERT_EQ(imported.exit_status, 0) << imported.standard_error;
        const ProgramRun zoomed = run_tool(VTZOOM_PATH, {"in.vtb", "zoom.vtb", "200"});
        EXPECT_EQ(zoomed.exit_status, 0) << zoomed.standard_output;
        const ProgramRun fixed = run_tool(VTB2VTM_PATH, {"in.vtb", "fixed.vtm"});
        EXPECT_EQ(fixed.exit_status, 0) << fixed.standard_output;
        // The two tools write their output names in capitals, which sort before in.vtb; an extra
        // file left by import or a tool fails the comparison.
        EXPECT_EQ(entries(), (std::vector<std::string>{"FIXED.VTM", "ZOOM.VTB", "in.vtb"}));
    }
};

// The rows of a character in unifont.hex, as picture rows.
std::vector<std::string> unifont_rows(const std::string& code) {
    std::ifstream hex("/usr/share/unifont/unifont.hex");
    for (std::string line; std::getline(hex, line);) {
        // The colon is part of the match, so a code that is only the beginning of a longer one is
        // passed over. The code must be spelt with the file's capital digits.
        if (line.rfind(code + ":", 0) != 0) continue;
        const std::string digits = line.substr(code.size() + 1);
        // A sixteenth of the digits makes one row, at 4 pixels a digit: 32 digits give 8 columns,
        // 64 give 16.
        const size_t columns = digits.size() / 16 * 4;
        std::vector<std::string> rows;
        for (size_t row = 0; row < 16; ++row) {
            const unsigned long bits =
                std::stoul(digits.substr(row * columns / 4, columns / 4), nullptr, 16);
            std::string text;
            // The highest bit is the leftmost pixel: in 8 columns 0x81 becomes "#......#".
            for (size_t x = 0; x < columns; ++x) text += bits >> (columns - 1 - x) & 1 ? '#' : '.';
            rows.push_back(text);
        }
        return rows;
    }
    // Reached when the file cannot be opened or lacks the code; the caller's check for 16 rows
    // then fails.
    return {};
}

}  // namespace

TEST_F(DebianImport, HelveticaPcf) {
    import_and_convert("/usr/share/fonts/X11/75dpi/helvR14.pcf.gz", {});
    if (IsSkipped() || HasFailure()) return;
    const std::vector<uint8_t> font = read_file("in.vtb");
    EXPECT_EQ(font[0], 0x82);  // 256 glyphs, up to 16 pixels wide
    // A stands on the baseline, so its last row, which belongs to the descent, must be blank over
    // the whole width.
    EXPECT_EQ(glyph_in_file(font, 'A').rows.back(),
              std::string(glyph_in_file(font, 'A').width, '.'));
}

TEST_F(DebianImport, ConsolePsfInCodePage437) {
    import_and_convert("/usr/share/consolefonts/Lat15-VGA16.psf.gz", {"--encoding", "CP437"});
    if (IsSkipped() || HasFailure()) return;
    const std::vector<uint8_t> font = read_file("in.vtb");
    EXPECT_EQ(font[1], 16);
    // 0xC4 is the CP437 code of this character, so the glyph is found here only if --encoding took
    // effect.
    EXPECT_EQ(glyph_in_file(font, 0xC4).width, 8);  // ─
}

TEST_F(DebianImport, UnifontHexInCodePage437) {
    import_and_convert("/usr/share/unifont/unifont.hex", {"--encoding", "CP437"});
    if (IsSkipped() || HasFailure()) return;
    const std::vector<uint8_t> font = read_file("in.vtb");
    // ☺ at 1 and ─ at 196: the bottom rows of their cells in the .hex file,
    // from the top inked row down.
    for (const auto& [code, character] : {std::pair{1, "263A"}, std::pair{196, "2500"}}) {
        // The stored image may be shorter than the 16 rows of the cell, as blank rows at the top
        // are dropped. It is compared with as many rows counted from the cell's end.
        const FileGlyphPicture glyph = glyph_in_file(font, static_cast<uint8_t>(code));
        const std::vector<std::string> cell = unifont_rows(character);
        ASSERT_EQ(cell.size(), 16u);
        EXPECT_EQ(glyph.rows, std::vector<std::string>(
                                  cell.end() - static_cast<long>(glyph.rows.size()), cell.end()))
            << character;
    }
}

TEST_F(DebianImport, TerminusOtbStrike) {
    import_and_convert("/usr/share/fonts/opentype/terminus/terminus-normal.otb", {"--size", "16"});
    if (IsSkipped() || HasFailure()) return;
    // The strike asked for with --size is 16 pixels high, and the second header byte must agree.
    EXPECT_EQ(read_file("in.vtb")[1], 16);
}

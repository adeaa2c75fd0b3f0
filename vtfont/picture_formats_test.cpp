// The formats kept in pictures, end to end: a font exported as a glyph
// sheet or as BMFont, its pages beside the descriptor, comes back through
// import as the same VTB font as through BDF.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/png_image.h"
#include "testing/vtfont_fixture.h"

namespace {

using PictureFormats = VtfontTest;

// Three glyphs of unequal widths (3, 4 and 2) and heights, one of them all blank, so that a size
// lost on the way through a picture shows. The top left pixel of "A" is blank, which leaves it
// free to be inked in the sheet test.
const FontPicture tiny{.glyphs = {{'A', {".#.", "#.#", "###", "..."}},
                                  {' ', {"....", "....", "....", "...."}},
                                  {'g', {"##", ".#", "##"}}}};

// What each picture must give back is the import of the BDF export, not tiny.vtb itself: both
// sides then pass through import with the same --glyphs 96 and can be compared byte for byte.
TEST_F(PictureFormats, SheetAndBmfontComeBackThroughImport) {
    write_font("tiny.vtb", tiny);
    ASSERT_EQ(vtfont({"export", "tiny.vtb", "tiny.bdf"}).exit_status, 0);
    ASSERT_EQ(vtfont({"import", "tiny.bdf", "bdf.vtb", "--glyphs", "96"}).exit_status, 0);
    const std::vector<uint8_t> through_bdf = read_file("bdf.vtb");
    // Only tiny.vtb may be left here, since the cases compare the directory's whole listing.
    std::filesystem::remove(directory / "bdf.vtb");
    std::filesystem::remove(directory / "tiny.bdf");
    const struct {
        std::vector<std::string> out;
        std::vector<std::string> files;  // the directory's afterwards
    } cases[] = {
        {{"sheet.png"}, {"sheet.png", "tiny.vtb"}},
        {{"hud.fnt", "--format", "bmfont"}, {"hud.fnt", "hud_0.png", "tiny.vtb"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command = {"export", "tiny.vtb"};
        command.insert(command.end(), c.out.begin(), c.out.end());
        const ProgramRun exported = vtfont(command);
        ASSERT_EQ(exported.exit_status, 0) << c.out[0] << ": " << exported.standard_error;
        EXPECT_EQ(entries(), c.files);
        const ProgramRun imported = vtfont({"import", c.out[0], "back.vtb", "--glyphs", "96"});
        ASSERT_EQ(imported.exit_status, 0) << c.out[0] << ": " << imported.standard_error;
        EXPECT_EQ(read_file("back.vtb"), through_bdf) << c.out[0];
        // Back to tiny.vtb alone before the next case; a leftover sheet.png or back.vtb would fail
        // its listing.
        for (const std::string& file : c.files)
            if (file != "tiny.vtb") std::filesystem::remove(directory / file);
        std::filesystem::remove(directory / "back.vtb");
    }
}

// The first chunk with the key decides; later ones of the same key are not looked at.
std::string text_of(const RgbaImage& image, const std::string& key) {
    for (const PngText& text : image.texts)
        if (text.key == key) return text.value;
    return "";
}

// The image saved again as an editor that keeps the text chunks saves it:
// a palette of the colours in the order they come.
std::vector<uint8_t> saved_again(const RgbaImage& image) {
    PaletteImage saved{image.width, image.height, {}, {}};
    for (size_t at = 0; at < image.rgba.size(); at += 4) {
        const PngColour colour{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], 255};
        const auto same = [&](const PngColour& c) {
            return c.red == colour.red && c.green == colour.green && c.blue == colour.blue;
        };
        const auto found = std::find_if(saved.palette.begin(), saved.palette.end(), same);
        // The index is taken before the palette grows: for a colour not yet there, found is the
        // end, so with 2 colours held the new one gets index 2, the place push_back then gives it.
        // An index is one byte, so the image may have at most 256 colours.
        saved.indices.push_back(static_cast<uint8_t>(found - saved.palette.begin()));
        if (found == saved.palette.end()) saved.palette.push_back(colour);
    }
    std::vector<uint8_t> png;
    // The texts go along unchanged, so the saved sheet still carries its Grid, Origin and
    // Baseline.
    write_palette_png(memory_sink(png), saved, image.texts);
    return png;
}

// The untouched sheet is imported too, as before.vtb, so that the edit is the one difference
// between the two fonts compared.
TEST_F(PictureFormats, OnePixelInkedInTheSheetIsOnePixelMoreOfItsGlyph) {
    write_font("tiny.vtb", tiny);
    ASSERT_EQ(vtfont({"export", "tiny.vtb", "sheet.png"}).exit_status, 0);
    ASSERT_EQ(vtfont({"import", "sheet.png", "before.vtb", "--glyphs", "96"}).exit_status, 0);
    RgbaImage image = read_png(read_file("sheet.png"));
    int left = 0, top = 0, pitch_x = 0, pitch_y = 0;
    ASSERT_EQ(
        std::sscanf(text_of(image, "Grid").c_str(), "%d,%d,%d,%d", &left, &top, &pitch_x, &pitch_y),
        4);
    // "A" (the row of U+0040, the second of the sheet; column 1): the top
    // left pixel of its ink box, 3 rows above the baseline.
    const int x = left + pitch_x + std::stoi(text_of(image, "Origin"));
    // Baseline counts to the row just under the ink of "A", whose three rows are therefore at
    // Baseline - 3 to Baseline - 1.
    const int y = top + pitch_y + std::stoi(text_of(image, "Baseline")) - 3;
    // Four bytes a pixel: in an image 100 wide, x 5 and y 2 start at byte 820. Three bytes are
    // cleared, making the pixel black and leaving its alpha.
    std::fill_n(image.rgba.begin() + (static_cast<ptrdiff_t>(y) * image.width + x) * 4, 3, 0);
    write_file("edited.png", saved_again(image));

    const ProgramRun imported = vtfont({"import", "edited.png", "after.vtb", "--glyphs", "96"});
    ASSERT_EQ(imported.exit_status, 0) << imported.standard_error;
    const std::vector<uint8_t> before = read_file("before.vtb"), after = read_file("after.vtb");
    // All 96 codes are compared, so a pixel that strayed into a neighbour's cell fails as well.
    for (int code = 32; code < 128; ++code) {
        FileGlyphPicture expected = glyph_in_file(before, static_cast<uint8_t>(code));
        if (code == 'A') expected.rows[0][0] = '#';
        EXPECT_EQ(glyph_in_file(after, static_cast<uint8_t>(code)), expected) << code;
    }
}

// A directory under the page's name makes writing the page fail.
TEST_F(PictureFormats, ABmfontPageThatCannotBeWrittenLeavesNoDescriptor) {
    write_font("tiny.vtb", tiny);
    std::filesystem::create_directory(directory / "hud_0.png");
    const ProgramRun run = vtfont({"export", "tiny.vtb", "hud.fnt", "--format", "bmfont"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_error, "vtfont: hud_0.png: Is a directory\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"hud_0.png", "tiny.vtb"}));
}

TEST_F(PictureFormats, ABmfontWithoutItsPageIsRefusedNamingIt) {
    write_font("tiny.vtb", tiny);
    ASSERT_EQ(vtfont({"export", "tiny.vtb", "hud.fnt", "--format", "bmfont"}).exit_status, 0);
    std::filesystem::remove(directory / "hud_0.png");
    const ProgramRun run = vtfont({"import", "hud.fnt", "back.vtb"});
    EXPECT_EQ(run.exit_status, 1);
    // The first 39 characters end inside the second file name, so the wording of the reason after
    // it is left open.
    EXPECT_EQ(run.standard_error.substr(0, 39), "vtfont: hud.fnt: page hud_0.png: hud_0.");
    EXPECT_FALSE(std::filesystem::exists(directory / "back.vtb"));
}

}  // namespace

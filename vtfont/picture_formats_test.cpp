// The formats kept in pictures, end to end: a font exported as a glyph
// sheet or as BMFont, its pages beside the descriptor, comes back through
// import as the same VTB font as through BDF.

#include <filesystem>
#include <string>
#include <vector>

#include "vtfont/command_fixture.h"

namespace {

using PictureFormats = VtfontTest;

const FontPicture tiny{.glyphs = {{'A', {".#.", "#.#", "###", "..."}},
                                  {' ', {"....", "....", "....", "...."}},
                                  {'g', {"##", ".#", "##"}}}};

TEST_F(PictureFormats, SheetAndBmfontComeBackThroughImport) {
    write_font("tiny.vtb", tiny);
    ASSERT_EQ(vtfont({"export", "tiny.vtb", "tiny.bdf"}).exit_status, 0);
    ASSERT_EQ(vtfont({"import", "tiny.bdf", "bdf.vtb", "--glyphs", "96"}).exit_status, 0);
    const std::vector<uint8_t> through_bdf = read_file("bdf.vtb");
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
        for (const std::string& file : c.files)
            if (file != "tiny.vtb") std::filesystem::remove(directory / file);
        std::filesystem::remove(directory / "back.vtb");
    }
}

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
    EXPECT_EQ(run.standard_error.substr(0, 39), "vtfont: hud.fnt: page hud_0.png: hud_0.");
    EXPECT_FALSE(std::filesystem::exists(directory / "back.vtb"));
}

}  // namespace

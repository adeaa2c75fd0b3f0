#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "display/screen_png.h"
#include "pc/bios.h"
#include "testing/vtzoom_fixture.h"

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb black{0, 0, 0}, white{255, 255, 255}, light_blue{85, 85, 255};

Rgb at(const ScreenImage& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 3;
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// The status text in the adapter's characters, light blue on the white box
// from column 504 of rows 464..479.
void expect_status(const ScreenImage& image, const char* text) {
    for (size_t i = 0; i < std::strlen(text); ++i) {
        const uint8_t* character = rom_font_8x16 + static_cast<uint8_t>(text[i]) * 16;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 8; ++column) {
                const bool stroke = character[row] & (0x80 >> column);
                ASSERT_EQ(at(image, 504 + 8 * static_cast<int>(i) + column, 464 + row),
                          stroke ? light_blue : white)
                    << text << " character " << i;
            }
    }
    EXPECT_EQ(at(image, 496, 464), white);
    EXPECT_EQ(at(image, 639, 479), white);
}

}  // namespace

TEST_F(ZoomTest, SnapshotsShowThePromptWithTheGlyphsThenTheScaledCells) {
    write_input({.glyphs = {{'A', {"####", "####", "####", "####"}}}});
    std::filesystem::create_directory(directory / "screens");
    ProgramLaunch launch;
    launch.environment = {"VTFONT_SNAPSHOTS=screens"};
    const ProgramRun run = zoom({"in.vtb", "out.vtb", "200"}, launch);
    ASSERT_EQ(run.exit_status, 0);
    const auto screen = [&](const char* name) {
        const std::vector<uint8_t> bytes = read_file(std::string("screens/") + name);
        ScreenImage image;
        EXPECT_TRUE(read_screen_png(bytes.data(), bytes.size(), &image)) << name;
        return image;
    };

    // The key wait, then the scaled block as the display leaves mode 18; the
    // fresh page of mode 18, with nothing drawn, is no snapshot of its own. A's cell is cell 3 of
    // cell row 3: columns 192..255, rows 144..191.
    const ScreenImage prompt = screen("screen-01.png");
    ASSERT_EQ(prompt.width, 640);
    expect_status(prompt, "Press any key...");
    EXPECT_EQ(at(prompt, 192, 187), white);
    EXPECT_EQ(at(prompt, 195, 190), white);
    EXPECT_EQ(at(prompt, 196, 190), black);
    EXPECT_EQ(at(prompt, 192, 186), black);

    // Doubled, on cell rows 38..45: the copy of the empty row 47 comes below.
    const ScreenImage scaled_cells = screen("screen-02.png");
    ASSERT_EQ(scaled_cells.width, 640);
    expect_status(scaled_cells, "Please wait...");
    EXPECT_EQ(at(scaled_cells, 192, 182), white);
    EXPECT_EQ(at(scaled_cells, 199, 189), white);
    EXPECT_EQ(at(scaled_cells, 200, 189), black);
    EXPECT_EQ(at(scaled_cells, 192, 190), black);
    EXPECT_EQ(at(scaled_cells, 192, 181), black);
    EXPECT_FALSE(std::filesystem::exists(directory / "screens" / "screen-03.png"));
}

// What the user sees during a conversion: the last screen of a block before
// the display leaves mode 18, as a snapshot.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "display/screen_png.h"
#include "pc/bios.h"
#include "testing/vtb2vtm_fixture.h"

namespace {

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Colours 0, 9 and 15 of the power-on palette.
constexpr Rgb black{0, 0, 0};
constexpr Rgb light_blue{85, 85, 255};
constexpr Rgb white{255, 255, 255};

Rgb pixel(const ScreenImage& image, int x, int y) {
    const size_t at = static_cast<size_t>((y * image.width + x) * 3);
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// The first pixel of columns x0..x1 and rows y0..y1 whose colour differs
// from expected(x, y), described; empty when all match.
template <typename Expected>
std::string first_mismatch(const ScreenImage& image, int x0, int x1, int y0, int y1,
                           Expected expected) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (const Rgb found = pixel(image, x, y); !(found == expected(x, y)))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(found.red) + "," + std::to_string(found.green) + "," +
                       std::to_string(found.blue);
    return "";
}

const std::vector<std::string> letter_a = {
    "..##..", ".#..#.", "#....#", "######", "#....#",
};

}  // namespace

TEST_F(ConverterTest, ScreenShowsGridGlyphsAndStatus) {
    write_font("in.vtb", font_of({{'A', letter_a}}));
    std::filesystem::create_directory(directory / "shots");
    ProgramLaunch launch;
    launch.environment = {"VTFONT_SNAPSHOTS=" + (directory / "shots").string()};
    ProgramRun run = convert({"in.vtb", "out.vtm"}, launch);
    ASSERT_EQ(run.exit_status, 0) << run.standard_output << run.standard_error;

    // The block's finished screen is the last one shown before the mode switch.
    std::vector<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(directory / "shots"))
        shots.push_back(entry.path().filename());
    ASSERT_FALSE(shots.empty());
    std::sort(shots.begin(), shots.end());
    std::ifstream in(directory / "shots" / shots.back(), std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
    ScreenImage screen;
    ASSERT_TRUE(read_screen_png(png.data(), png.size(), &screen));
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);

    // Page column 64 is the screen's left edge, so the first vertical grid
    // line (page column 127) is screen column 63.
    auto grid = [](int, int) { return light_blue; };
    auto empty = [](int, int) { return black; };
    EXPECT_EQ(first_mismatch(screen, 63, 63, 0, 479, grid), "");
    EXPECT_EQ(first_mismatch(screen, 0, 639, 47, 47, grid), "");
    EXPECT_EQ(first_mismatch(screen, 0, 62, 0, 46, empty), "");  // the space's cell

    // Code 65 is cell 33: cell row 3, cell column 3, its bottom interior row
    // 190; the interior holds the glyph and nothing else.
    const int cell_x = 3 * 64;
    const int top = 190 - static_cast<int>(letter_a.size()) + 1;
    auto glyph = [&](int x, int y) {
        const int row = y - top;
        const int column = x - cell_x;
        const bool ink = row >= 0 && column < static_cast<int>(letter_a[0].size()) &&
                         letter_a[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#';
        return ink ? white : black;
    };
    EXPECT_EQ(first_mismatch(screen, cell_x, cell_x + 62, 190 - 46, 190, glyph), "");

    // The white status box (page columns 512..703, rows 464..479) with the
    // text in light blue from page column 520.
    const char text[] = "conversion in progress";
    auto status = [&](int x, int y) {
        const int text_x = x - 456;
        bool stroke = false;
        if (text_x >= 0 && text_x < 8 * static_cast<int>(std::strlen(text))) {
            const uint8_t c = static_cast<uint8_t>(text[text_x / 8]);
            stroke = rom_font_8x16[c * 16 + (y - 464)] & (0x80 >> (text_x % 8));
        }
        return stroke ? light_blue : white;
    };
    EXPECT_EQ(first_mismatch(screen, 448, 639, 464, 479, status), "");
}

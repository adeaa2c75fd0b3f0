#include <string>
#include <vector>

#include "testing/vtfont_fixture.h"

namespace {

using Chart = VtfontTest;

}  // namespace

// Each cell: the code above, the glyph standing on the baseline, a tick at
// its width, the grid on the right and at the bottom.
TEST_F(Chart, EveryCodeHasALabelledCellWithItsGlyphBaselineAndWidth) {
    write_font("in.vtb", {.glyphs = {{'A', {".#.", "#.#", "###", "#.#", "..."}}}});
    const ProgramRun run = vtfont({"chart", "in.vtb", "out.png", "--columns", "4", "--scale", "1"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    const std::vector<std::string> chart = picture("out.png");
    // 96 codes in rows of 4 cells of 24 x 32.
    ASSERT_EQ(chart.size(), 24u * 32);
    ASSERT_EQ(chart[0].size(), 4u * 24);

    // Code 0x41 is the 34th: row 8, column 1.
    const int left = 24, top = 8 * 32;
    auto cell_row = [&](int y) { return chart[static_cast<size_t>(top + y)].substr(left, 24); };
    std::string label;
    for (int y = 0; y < 16; ++y) label += cell_row(y);
    EXPECT_NE(label.find('7'), std::string::npos);  // the code above the glyph
    EXPECT_EQ(label.find_first_not_of(".71"), std::string::npos);
    EXPECT_EQ(cell_row(18), ".....F.................1");
    EXPECT_EQ(cell_row(20), "....FFF................1");
    EXPECT_EQ(cell_row(21),
              ".888F8F8888888888888888"
              "1");  // the baseline under the ink
    EXPECT_EQ(cell_row(22), ".......................1");
    EXPECT_EQ(cell_row(23), ".......C...............1");  // the tick right of width 3
    EXPECT_EQ(cell_row(31), std::string(24, '1'));
}

TEST_F(Chart, TheDefaultScaleKeepsThePictureWithin1600Pixels) {
    write_font("in.vtb", {.glyphs = {{'A', {"#"}}}});
    ASSERT_EQ(vtfont({"chart", "in.vtb", "out.png"}).exit_status, 0);
    EXPECT_EQ(picture("out.png")[0].size(), 16u * 24 * 4);  // 384 wide, enlarged 4 times
    ASSERT_EQ(vtfont({"chart", SAMPLE_DIR "/unifont256.vtb", "-"}).exit_status, 0);
}

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "testing/source_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

class Chart : public VtfontTest {
   protected:
    void write_source(const std::string& name, const SourcePicture& font) const {
        const std::string text = bdf_text(font);
        write_file(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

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

// A font of another format is drawn from its own glyphs: each cell labelled
// with its character, the glyph on the baseline with its descent below, the
// tick at its advance.
TEST_F(Chart, AFontOfAnyFormatIsChartedByCharacter) {
    write_source("in.bdf", {.ascent = 3,
                            .descent = 1,
                            .glyphs = {{0x416, 4, 0, 0, {"#.#", ".#.", "#.#"}},
                                       {'g', 3, 0, -1, {"##", "##", ".#"}}}});
    const ProgramRun run = vtfont({"chart", "in.bdf", "out.png", "--scale", "1"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_error, "");
    const std::vector<std::string> chart = picture("out.png");
    // Two cells of 40 x 32 ('g' first, in character order): four digits a
    // label, 4 rows of glyph area of which 1 lies below the baseline.
    ASSERT_EQ(chart.size(), 32u);
    ASSERT_EQ(chart[0].size(), 2u * 40);
    // A row of a cell: the pixels given, then the rest (background or
    // baseline) up to the grid's column.
    auto cell = [](const std::string& start, char rest) {
        return start + std::string(39 - start.size(), rest) + "1";
    };
    const std::vector<std::string> g = {cell("", '.'), cell("....FF", '.'), cell(".888FF", '8'),
                                        cell(".....F", '.'), cell(".......C", '.')};
    const std::vector<std::string> zhe = {cell("....F.F", '.'), cell(".....F.", '.'),
                                          cell(".888F8F", '8'), cell("", '.'),
                                          cell("........C", '.')};
    for (size_t y = 0; y < 5; ++y) {
        EXPECT_EQ(chart[18 + y].substr(0, 40), g[y]) << "g, row " << y;
        EXPECT_EQ(chart[18 + y].substr(40), zhe[y]) << "U+0416, row " << y;
    }
    std::string label;
    for (int y = 0; y < 16; ++y) label += chart[static_cast<size_t>(y)];
    EXPECT_EQ(label.find_first_not_of(".71"), std::string::npos);
    EXPECT_EQ(chart[31], std::string(80, '1'));
}

// A font of more than 256 characters is charted from its first 256, with a
// note that says how to see the others; --range names any of them.
TEST_F(Chart, ALargeFontShowsItsFirst256OrTheRangesNamed) {
    SourcePicture big;
    for (uint32_t character = 0x100; character < 0x100 + 300; ++character)
        big.glyphs.push_back({character, 2, 0, 0, {"#"}});
    write_source("big.bdf", big);
    // Cells of 40 x 48 (four digits a label; 12 + 4 rows of glyph area), 16
    // a row.
    auto rows_and_columns = [this](const char* name) {
        const std::vector<std::string> chart = picture(name);
        return std::pair{chart.size() / 48, chart[0].size() / 40};
    };
    ProgramRun run = vtfont({"chart", "big.bdf", "out.png", "--scale", "1"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_error,
              "vtfont: big.bdf: note: the chart shows the first 256 of its 300 characters, up to "
              "U+01FF; --range U+0200-U+022B draws the next 44 (ranges comma-separated)\n");
    EXPECT_EQ(rows_and_columns("out.png"), std::pair(16ul, 16ul));

    for (const auto& [range, rows, columns] : {std::tuple{"U+0200-U+022B", 3ul, 16ul},
                                               std::tuple{"U+0100,u+0200-U+0201,0x300", 1ul, 3ul},
                                               std::tuple{"U+0000-U+10FFFF", 19ul, 16ul}}) {
        run = vtfont({"chart", "big.bdf", "out.png", "--scale", "1", "--range", range});
        ASSERT_EQ(run.exit_status, 0) << range << run.standard_error;
        EXPECT_EQ(run.standard_error, "") << range;
        EXPECT_EQ(rows_and_columns("out.png"), std::pair(rows, columns)) << range;
    }
}

TEST_F(Chart, ARangeOfNoGlyphsOrMisspeltIsRefused) {
    write_source("in.bdf", {.glyphs = {{'A', 2, 0, 0, {"#"}}}});
    write_font("in.vtb", {.glyphs = {{'A', {"#"}}}});
    struct Case {
        const char* font;
        const char* range;
        int status;
        const char* complaint;
    };
    for (const Case& c : {
             Case{"in.bdf", "U+0042", 1, "vtfont: in.bdf: none of its glyphs lies in --range\n"},
             Case{"in.vtb", "U+0100", 1, "vtfont: in.vtb: none of its codes lies in --range\n"},
             Case{"in.bdf", "0041", 2, nullptr},
             Case{"in.bdf", "U+0042-U+0041", 2, nullptr},
             Case{"in.bdf", "U+0041,", 2, nullptr},
             Case{"in.bdf", "U+110000", 2, nullptr},
         }) {
        const ProgramRun run = vtfont({"chart", c.font, "out.png", "--range", c.range});
        EXPECT_EQ(run.exit_status, c.status) << c.range;
        if (c.complaint)
            EXPECT_EQ(run.standard_error, c.complaint);
        else
            EXPECT_TRUE(run.standard_error.starts_with(
                std::string("vtfont: --range is U+XXXX or U+XXXX-U+YYYY, comma-separated, not '") +
                c.range + "'\n"))
                << run.standard_error;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.bdf", "in.vtb"}));

    // A VTB font's codes by range: A and B of the 96.
    ASSERT_EQ(vtfont({"chart", "in.vtb", "ab.png", "--range", "0x41-0x42"}).exit_status, 0);
    EXPECT_EQ(picture("ab.png")[0].size(), 2u * 24 * 4);
}

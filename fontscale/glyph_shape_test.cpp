#include "fontscale/glyph_shape.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

InkGrid grid_of_rows(const std::vector<std::string>& rows) {
    InkGrid grid = blank_grid(0, 0, rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                              static_cast<int>(rows.size()));
    for (int b = 0; b < grid.height; ++b)
        for (int x = 0; x < grid.width; ++x)
            if (rows[static_cast<size_t>(b)][static_cast<size_t>(x)] == '#')
                set_grid_ink(grid, x, b);
    return grid;
}

// Pixel by pixel: regions grown one pixel at a time on a picture with a
// blank ring round the grid, the slow way the counts must agree with.
GlyphShape flood_filled_shape(const InkGrid& grid) {
    const int w = grid.width + 2, h = grid.height + 2;
    std::vector<int> picture(static_cast<size_t>(w * h), 0);  // 0 blank, 1 ink, 2 seen
    for (int b = 0; b < grid.height; ++b)
        for (int x = 0; x < grid.width; ++x)
            picture[static_cast<size_t>((b + 1) * w + x + 1)] = grid_ink(grid, x, b) ? 1 : 0;
    const auto grow = [&](int start, int kind, bool diagonal) {
        std::vector<int> stack{start};
        picture[static_cast<size_t>(start)] = 2;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % w + dx, y = at / w + dy;
                    if ((dx != 0 && dy != 0 && !diagonal) || x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    if (picture[static_cast<size_t>(y * w + x)] != kind) continue;
                    picture[static_cast<size_t>(y * w + x)] = 2;
                    stack.push_back(y * w + x);
                }
        }
    };
    grow(0, 0, false);
    GlyphShape shape;
    for (int at = 0; at < w * h; ++at) {
        const int kind = picture[static_cast<size_t>(at)];
        if (kind == 2) continue;
        ++(kind == 1 ? shape.strokes : shape.holes);
        grow(at, kind, kind == 1);
    }
    return shape;
}

}  // namespace

// Ink joins at corners, blank only at edges: a ring of diagonal ink is one
// stroke round one hole.
TEST(GlyphShape, CountsStrokesAndHoles) {
    struct Case {
        std::vector<std::string> rows;
        GlyphShape shape;
    };
    const Case cases[] = {
        {{}, {0, 0}},
        {{"...", "..."}, {0, 0}},
        {{".###.", "#...#", "#...#", ".###."}, {1, 1}},
        {{"###", "#.#", "###", "#.#", "###"}, {1, 2}},
        {{".#.", "#.#", ".#."}, {1, 1}},
        {{"#.#", ".#.", "#.#"}, {1, 0}},
        {{"#..#", "....", "#..#"}, {4, 0}},
        {{"#.#", "#.#", "###"}, {1, 0}},
        {{"####", "#..#", "#.##", "####"}, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyph_shape(grid_of_rows(c.rows)), c.shape) << ::testing::PrintToString(c.rows);
    }
}

// Noise from sparse to dense, as a grid and as a glyph's bits (wide enough
// for whole bytes of ink and of blank).
TEST(GlyphShape, AgreesWithAFloodFillOnNoise) {
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        InkGrid grid =
            blank_grid(0, 0, static_cast<int>(random() % 30), static_cast<int>(random() % 12));
        const auto density = random() % 11;
        for (uint8_t& pixel : grid.pixels) pixel = random() % 10 < density ? 1 : 0;
        const GlyphShape expected = flood_filled_shape(grid);
        BitmapGlyph glyph;
        put_grid_in_glyph(grid, glyph);
        for (const GlyphShape& got : {glyph_shape(grid), glyph_shape(glyph)}) {
            ASSERT_EQ(got.strokes, expected.strokes) << round;
            ASSERT_EQ(got.holes, expected.holes) << round;
        }
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fontscale/scale_method.h"

namespace {

// The coverage of each output pixel summed the slow way, source pixel by
// source pixel, with the 50 % rule in whole numbers.
InkGrid covered_slowly(const InkGrid& source, const ScaleFactor& factor) {
    const Ratio rx = factor.x, ry = factor.y;
    const auto low = [](int first, Ratio r) {
        return static_cast<int>(floor_div(int64_t{first} * r.p, r.q));
    };
    const auto high = [](int end, Ratio r) {
        return static_cast<int>(ceil_div(int64_t{end} * r.p, r.q));
    };
    const auto overlap = [](int64_t out, int64_t in, Ratio r) {
        return std::max<int64_t>(
            std::min((out + 1) * r.q, (in + 1) * r.p) - std::max(out * r.q, in * r.p), 0);
    };
    const int left = low(source.left, rx), bottom = low(source.bottom, ry);
    InkGrid out =
        blank_grid(left, bottom, source.width ? high(source.left + source.width, rx) - left : 0,
                   source.height ? high(source.bottom + source.height, ry) - bottom : 0);
    // Source pixel s lies within output pixels s x p / q ... (s + 1) x p / q.
    const auto near = [](int at, Ratio r) { return static_cast<int>(at * r.q / r.p) - 2; };
    for (int b = out.bottom; b < out.bottom + out.height; ++b)
        for (int x = out.left; x < out.left + out.width; ++x) {
            int64_t cover = 0;
            for (int sb = near(b, ry); sb < near(b + 1, ry) + 4; ++sb)
                for (int sx = near(x, rx); sx < near(x + 1, rx) + 4; ++sx)
                    if (grid_ink(source, sx, sb)) cover += overlap(x, sx, rx) * overlap(b, sb, ry);
            if (2 * cover >= rx.q * ry.q) set_grid_ink(out, x, b);
        }
    return out;
}

// A glyph of the rows fonts are made of: blank ones, runs of one row, and
// others, anywhere on the frame.
InkGrid glyph_like(std::mt19937& random) {
    InkGrid grid =
        blank_grid(static_cast<int>(random() % 9) - 4, static_cast<int>(random() % 9) - 4,
                   static_cast<int>(random() % 21), static_cast<int>(random() % 21));
    const auto width = static_cast<size_t>(grid.width);
    for (size_t r = 0; r < static_cast<size_t>(grid.height); ++r) {
        uint8_t* row = grid.pixels.data() + r * width;
        const auto kind = random() % 4;
        if (kind == 0) continue;
        if (kind == 1 && r > 0) {
            std::copy_n(row - width, width, row);
            continue;
        }
        for (size_t c = 0; c < width; ++c) row[c] = random() % 2 ? 1 : 0;
    }
    return grid;
}

// The box of a grid's ink, pixel by pixel.
InkBox box_by_pixel(const InkGrid& grid) {
    InkBox box{grid.width, -1, grid.height, -1};
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c)
            if (grid.pixels[static_cast<size_t>(r * grid.width + c)]) {
                box = {std::min(box.first_column, c), std::max(box.last_column, c),
                       std::min(box.first_row, r), r};
            }
    return box.last_row < 0 ? InkBox{} : box;
}

}  // namespace

// Every way the coverage is summed (q of 4 or less looked up by blocks,
// larger q pixel by pixel; coverage in bytes, 16 bits or 64; whole factors
// copied), enlarging and shrinking, each axis its own, against the sum over
// the source pixels about each output pixel, and the box of the ink. One
// scaled grid serves every glyph, as it does in a run, so that nothing of a
// glyph before leaks into the next.
TEST(AreaScale, EveryPixelAsTheWholeSumHasIt) {
    const ScaleFactor factors[] = {
        {{3, 2}, {3, 2}},         {{5, 4}, {5, 4}},          {{7, 4}, {7, 4}},
        {{5, 2}, {5, 2}},         {{2, 1}, {3, 2}},          {{1, 2}, {3, 4}},
        {{4, 3}, {16, 1}},        {{1, 10}, {1, 10}},        {{11, 10}, {1, 3}},
        {{33, 100}, {11, 7}},     {{401, 400}, {999, 1000}}, {{9, 1}, {997, 1000}},
        {{4, 3}, {30001, 30000}}, {{3, 1}, {2, 1}},
    };
    std::mt19937 random(11);
    ScaledGrid scaled;
    for (const ScaleFactor& factor : factors) {
        const ScaleContext context{factor, 0, 0, {}, {}, {}};
        for (int glyph = 0; glyph < 60; ++glyph) {
            const InkGrid source = glyph_like(random);
            area_scale(source, context, scaled);
            const InkGrid expected = covered_slowly(source, factor);
            SCOPED_TRACE(testing::Message()
                         << factor.x.p << "/" << factor.x.q << " x " << factor.y.p << "/"
                         << factor.y.q << ", glyph " << glyph);
            ASSERT_EQ(scaled.grid.left, expected.left);
            ASSERT_EQ(scaled.grid.bottom, expected.bottom);
            ASSERT_EQ(scaled.grid.width, expected.width);
            ASSERT_EQ(scaled.grid.height, expected.height);
            ASSERT_EQ(scaled.grid.pixels, expected.pixels);
            const AxisSources columns = centre_sources(expected.left, expected.width, factor.x);
            const AxisSources rows = centre_sources(expected.bottom, expected.height, factor.y);
            ASSERT_EQ(scaled.columns.first, columns.first);
            ASSERT_EQ(scaled.columns.sources, columns.sources);
            ASSERT_EQ(scaled.rows.first, rows.first);
            ASSERT_EQ(scaled.rows.sources, rows.sources);
            // The box kept as the ink was written, which the glyph is cut to.
            ASSERT_TRUE(scaled.box);
            const InkBox box = box_by_pixel(expected);
            ASSERT_EQ(box_empty(*scaled.box), box_empty(box));
            if (!box_empty(box)) {
                EXPECT_EQ(scaled.box->first_column, box.first_column);
                EXPECT_EQ(scaled.box->last_column, box.last_column);
                EXPECT_EQ(scaled.box->first_row, box.first_row);
                EXPECT_EQ(scaled.box->last_row, box.last_row);
            }
        }
    }
}

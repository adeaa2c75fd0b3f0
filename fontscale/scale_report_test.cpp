#include "fontscale/scale_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Pixel i of line l of one axis: rows read along, columns across.
bool line_ink(const InkGrid& grid, bool rows, int line, int i) {
    return rows ? grid_ink(grid, i, line) : grid_ink(grid, line, i);
}

// The stem tally the plain way, one pixel at a time, as the report has
// always counted it.
StemTally tally_by_pixel(const InkGrid& source, const ScaledGrid& scaled, bool rows, Ratio ratio) {
    const AxisSources& across = rows ? scaled.rows : scaled.columns;
    const AxisSources& along = rows ? scaled.columns : scaled.rows;
    const int first_line = rows ? source.bottom : source.left;
    const int lines = rows ? source.height : source.width;
    const int first = rows ? source.left : source.bottom;
    const int length = rows ? source.width : source.height;
    std::vector<std::vector<int>> widths;
    for (int s = first_line; s < first_line + lines; ++s) {
        int out_line = -1;
        int64_t best = 0;
        for (size_t i = 0; i < across.sources.size(); ++i) {
            if (across.sources[i] != s) continue;
            const int out = across.first + static_cast<int>(i);
            const int64_t distance =
                std::llabs((2 * int64_t{out} + 1) * ratio.q - (2 * int64_t{s} + 1) * ratio.p);
            if (out_line < 0 || distance < best) {
                out_line = out;
                best = distance;
            }
        }
        if (out_line < 0) continue;
        for (int start = first; start < first + length; ++start) {
            if (!line_ink(source, rows, s, start) || line_ink(source, rows, s, start - 1)) continue;
            int end = start;
            while (end < first + length && line_ink(source, rows, s, end)) ++end;
            const auto repeats = [&](int n) {
                if (line_ink(source, rows, n, start - 1) || line_ink(source, rows, n, end))
                    return false;
                for (int i = start; i < end; ++i)
                    if (!line_ink(source, rows, n, i)) return false;
                return true;
            };
            if (!repeats(s - 1) && !repeats(s + 1)) continue;
            int output_width = 0;
            for (size_t i = 0; i < along.sources.size(); ++i) {
                const int at = along.first + static_cast<int>(i);
                if (along.sources[i] < start || along.sources[i] >= end ||
                    !line_ink(scaled.grid, rows, out_line, at))
                    continue;
                int low = at, high = at;
                while (line_ink(scaled.grid, rows, out_line, low - 1)) --low;
                while (line_ink(scaled.grid, rows, out_line, high + 1)) ++high;
                output_width = high - low + 1;
                break;
            }
            const auto w = static_cast<size_t>(end - start);
            const auto o = static_cast<size_t>(output_width);
            if (widths.size() <= w) widths.resize(w + 1);
            if (widths[w].size() <= o) widths[w].resize(o + 1);
            ++widths[w][o];
        }
    }
    return {widths};
}

// Strokes as rectangles, now and then touching, and a little noise: runs
// that the next line repeats and runs it does not.
void draw_strokes(InkGrid& grid, std::mt19937& random) {
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int k = below(8); k >= 0; --k) {
        const int x = below(grid.width), b = below(grid.height);
        const int w = 1 + below(std::min(grid.width - x, k % 3 == 0 ? 80 : 4));
        const int h = 1 + below(std::min(grid.height - b, k % 3 == 1 ? 80 : 5));
        for (int r = b; r < b + h; ++r)
            for (int c = x; c < x + w; ++c) set_grid_ink(grid, grid.left + c, grid.bottom + r);
    }
    for (int k = below(4); k > 0; --k)
        set_grid_ink(grid, grid.left + below(grid.width), grid.bottom + below(grid.height));
}

// The output columns (or rows) of a method without a table of its own, of
// the source's span; or, odd, as a method with a table of its own may give
// them: shifted by an output and now and then staying on a source or
// skipping one, but never descending.
AxisSources axis_sources(int first, int count, Ratio ratio, bool odd, std::mt19937& random) {
    const auto start = static_cast<int>(floor_div(first * ratio.p, ratio.q));
    const auto end = static_cast<int>(ceil_div((first + count) * ratio.p, ratio.q));
    AxisSources axis = centre_sources(start, end - start, ratio);
    if (!odd) return axis;
    axis.first += static_cast<int>(random() % 3) - 1;
    int drift = 0, last = axis.sources.empty() ? 0 : axis.sources.front();
    for (int& s : axis.sources) {
        if (random() % 4 == 0) drift += random() % 2 ? 1 : -1;
        s = last = std::max(last, s + drift);
    }
    return axis;
}

TEST(ScaleReport, StemTallyCountsAsPixelByPixel) {
    std::mt19937 random(24);
    const Ratio ratios[] = {{3, 2}, {5, 4}, {7, 4}, {5, 2}, {2, 1},
                            {1, 2}, {2, 3}, {3, 4}, {10, 1}};
    // Widths and heights about one word and past it.
    const int sizes[] = {1, 5, 8, 16, 63, 64, 65, 130};
    for (const int width : sizes)
        for (const int height : sizes)
            for (int k = 0; k < 4; ++k) {
                const Ratio rx = ratios[random() % std::size(ratios)];
                const Ratio ry = ratios[(random() + static_cast<unsigned>(k)) % std::size(ratios)];
                if ((rx.p > 5 && width > 16) || (ry.p > 5 && height > 16)) continue;
                const int left = static_cast<int>(random() % 9) - 6;
                const int bottom = static_cast<int>(random() % 9) - 6;
                InkGrid source = blank_grid(left, bottom, width, height);
                draw_strokes(source, random);
                ScaledGrid scaled{{},
                                  axis_sources(left, width, rx, k % 2 == 1, random),
                                  axis_sources(bottom, height, ry, k % 2 == 1, random),
                                  {}};
                if (k < 2) {
                    sample_grid(source, scaled.columns, scaled.rows, scaled.grid);
                } else {  // ink of its own, on a box apart from the sources'
                    scaled.grid =
                        blank_grid(scaled.columns.first - 1 + k, scaled.rows.first + 3 - k,
                                   static_cast<int>(scaled.columns.sources.size()),
                                   static_cast<int>(scaled.rows.sources.size()));
                    draw_strokes(scaled.grid, random);
                }
                // Then the same boxes with other sources along each line, one
                // for all: what the glyph before left must not count.
                for (int pass = 0; pass < 2; ++pass) {
                    ScaleReport report;
                    report_glyph(report, source, scaled, {rx, ry}, {}, {});
                    ASSERT_EQ(report.column_stems.widths,
                              tally_by_pixel(source, scaled, true, ry).widths)
                        << width << "x" << height << " " << k << " " << pass;
                    ASSERT_EQ(report.row_stems.widths,
                              tally_by_pixel(source, scaled, false, rx).widths)
                        << width << "x" << height << " " << k << " " << pass;
                    for (AxisSources* along : {&scaled.columns, &scaled.rows})
                        if (!along->sources.empty())
                            along->sources.assign(along->sources.size(), along->sources.back());
                }
            }
}

}  // namespace

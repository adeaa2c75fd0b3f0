// Exact area sampling on the font's frame: each output pixel is inked when
// the source's ink covers half of it or more. Lengths are counted in 1/q of
// an output pixel, so that the coverage is a whole number and the same on
// every machine.

#include <algorithm>

#include "fontscale/scale_method.h"

namespace {

// The output pixels an axis's source span [first, first + count) reaches.
struct OutputSpan {
    int first = 0;
    int count = 0;
};
OutputSpan output_span(int first, int count, Ratio ratio) {
    const auto low = static_cast<int>(floor_div(int64_t{first} * ratio.p, ratio.q));
    const auto high = static_cast<int>(ceil_div(int64_t{first + count} * ratio.p, ratio.q));
    return {low, count > 0 ? high - low : 0};
}

// Overlap of output pixel out with source pixel in, in 1/q output pixels.
int64_t overlap(int out, int in, Ratio ratio) {
    const int64_t low = std::max(int64_t{out} * ratio.q, int64_t{in} * ratio.p);
    const int64_t high = std::min(int64_t{out + 1} * ratio.q, int64_t{in + 1} * ratio.p);
    return std::max<int64_t>(high - low, 0);
}

// The source pixels output pixel out overlaps: first and one past the last.
std::pair<int, int> source_range(int out, Ratio ratio) {
    return {static_cast<int>(floor_div(int64_t{out} * ratio.q, ratio.p)),
            static_cast<int>(ceil_div(int64_t{out + 1} * ratio.q, ratio.p))};
}

}  // namespace

AxisSources centre_sources(int first, int count, Ratio ratio) {
    AxisSources axis{first, {}};
    for (int i = first; i < first + count; ++i)
        axis.sources.push_back(
            static_cast<int>(floor_div(int64_t{2 * i + 1} * ratio.q, 2 * ratio.p)));
    return axis;
}

ScaledGrid area_scale(const InkGrid& source, const ScaleContext& context) {
    const Ratio rx = context.factor.x, ry = context.factor.y;
    const OutputSpan columns = output_span(source.left, source.width, rx);
    const OutputSpan rows = output_span(source.bottom, source.height, ry);
    // Each source row's coverage of each output column, then summed over
    // the rows each output row overlaps.
    std::vector<int64_t> row_cover(static_cast<size_t>(source.height) *
                                   static_cast<size_t>(columns.count));
    for (int r = 0; r < source.height; ++r)
        for (int i = 0; i < columns.count; ++i) {
            const auto [low, high] = source_range(columns.first + i, rx);
            int64_t cover = 0;
            for (int x = std::max(low, source.left); x < std::min(high, source.left + source.width);
                 ++x)
                if (grid_ink(source, x, source.bottom + r))
                    cover += overlap(columns.first + i, x, rx);
            row_cover[static_cast<size_t>(r) * static_cast<size_t>(columns.count) +
                      static_cast<size_t>(i)] = cover;
        }
    ScaledGrid scaled{blank_grid(columns.first, rows.first, columns.count, rows.count),
                      centre_sources(columns.first, columns.count, rx),
                      centre_sources(rows.first, rows.count, ry)};
    const int64_t whole = rx.q * ry.q;
    for (int j = 0; j < rows.count; ++j) {
        const auto [low, high] = source_range(rows.first + j, ry);
        for (int i = 0; i < columns.count; ++i) {
            int64_t cover = 0;
            for (int b = std::max(low, source.bottom);
                 b < std::min(high, source.bottom + source.height); ++b)
                cover += overlap(rows.first + j, b, ry) *
                         row_cover[static_cast<size_t>(b - source.bottom) *
                                       static_cast<size_t>(columns.count) +
                                   static_cast<size_t>(i)];
            if (2 * cover >= whole) set_grid_ink(scaled.grid, columns.first + i, rows.first + j);
        }
    }
    return scaled;
}

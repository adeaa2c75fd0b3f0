// Exact area sampling on the font's frame: each output pixel is inked when
// the source's ink covers half of it or more. Lengths are counted in 1/q of
// an output pixel, so that the coverage is a whole number and the same on
// every machine.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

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

// For each output pixel of the span, the source pixels of [first, first +
// count) it overlaps, as offsets from first, and by how much: worked out
// once an axis of a glyph, not once a pixel.
struct AxisWeights {
    std::vector<int> starts;  // output i's entries: starts[i] .. starts[i + 1]
    std::vector<int> sources;
    std::vector<int64_t> overlaps;
};
void weigh_axis(AxisWeights& weights, const OutputSpan& span, int first, int count, Ratio ratio) {
    weights.starts.assign(1, 0);
    weights.sources.clear();
    weights.overlaps.clear();
    for (int i = 0; i < span.count; ++i) {
        const int out = span.first + i;
        const auto low = static_cast<int>(floor_div(int64_t{out} * ratio.q, ratio.p));
        const auto high = static_cast<int>(ceil_div(int64_t{out + 1} * ratio.q, ratio.p));
        for (int in = std::max(low, first); in < std::min(high, first + count); ++in) {
            weights.sources.push_back(in - first);
            weights.overlaps.push_back(overlap(out, in, ratio));
        }
        weights.starts.push_back(static_cast<int>(weights.sources.size()));
    }
}

// The weights of a glyph's span, worked out once for each span met: the
// glyphs of a font share few. Forgotten past a few thousand spans, so that
// a process scaling font after font keeps to little memory.
const AxisWeights& axis_weights(const OutputSpan& span, int first, int count, Ratio ratio) {
    static thread_local std::map<std::array<int64_t, 4>, AxisWeights> known;
    if (known.size() > 4096) known.clear();
    const auto [at, added] = known.try_emplace({first, count, ratio.p, ratio.q});
    if (added) weigh_axis(at->second, span, first, count, ratio);
    return at->second;
}

// Each output pixel of out inked where the source's ink covers half of it
// or more: each source row's coverage of each output column (none for a
// blank row, a copy for a row like the one before), then summed, row by
// row, over the rows each output row overlaps.
template <typename Cover>
void cover_pixels(const InkGrid& source, const AxisWeights& across, const AxisWeights& up,
                  int64_t whole, InkGrid& out) {
    // Kept from glyph to glyph, so that each glyph reuses their memory.
    static thread_local std::vector<Cover> row_cover, cover;
    const auto width = static_cast<size_t>(source.width);
    const auto output_width = static_cast<size_t>(out.width);
    row_cover.assign(static_cast<size_t>(source.height) * output_width, 0);
    for (size_t r = 0; r < static_cast<size_t>(source.height); ++r) {
        const uint8_t* ink = source.pixels.data() + r * width;
        Cover* to = row_cover.data() + r * output_width;
        if (r > 0 && std::equal(ink, ink + width, ink - width)) {
            std::copy_n(to - output_width, output_width, to);
            continue;
        }
        if (std::none_of(ink, ink + width, [](uint8_t pixel) { return pixel != 0; })) continue;
        for (size_t i = 0; i < output_width; ++i) {
            Cover sum = 0;
            for (auto k = static_cast<size_t>(across.starts[i]);
                 k < static_cast<size_t>(across.starts[i + 1]); ++k)
                if (ink[across.sources[k]]) sum = static_cast<Cover>(sum + across.overlaps[k]);
            to[i] = sum;
        }
    }
    // 2 x cover >= whole, in whole numbers.
    const auto half = static_cast<Cover>((whole + 1) / 2);
    cover.resize(output_width);
    // Plain pointers, so that the compiler need not read the vectors' own
    // again after every store of a pixel, and adds many at a time.
    Cover* const sums = cover.data();
    const Cover* const covers = row_cover.data();
    for (size_t j = 0; j < static_cast<size_t>(out.height); ++j) {
        std::fill_n(sums, output_width, Cover{0});
        for (auto k = static_cast<size_t>(up.starts[j]); k < static_cast<size_t>(up.starts[j + 1]);
             ++k) {
            const auto weight = static_cast<Cover>(up.overlaps[k]);
            const Cover* from = covers + static_cast<size_t>(up.sources[k]) * output_width;
            for (size_t i = 0; i < output_width; ++i)
                sums[i] = static_cast<Cover>(sums[i] + weight * from[i]);
        }
        uint8_t* pixels = out.pixels.data() + j * output_width;
        for (size_t i = 0; i < output_width; ++i) pixels[i] = sums[i] >= half ? 1 : 0;
    }
}

// Each source pixel as a block of across x up output pixels.
void copy_blocks(const InkGrid& source, size_t across, size_t up, InkGrid& out) {
    const auto width = static_cast<size_t>(source.width);
    const size_t out_width = width * across;
    for (size_t r = 0; r < static_cast<size_t>(source.height); ++r) {
        const uint8_t* ink = source.pixels.data() + r * width;
        uint8_t* first = out.pixels.data() + r * up * out_width;
        for (size_t c = 0; c < width; ++c)
            if (ink[c]) std::fill_n(first + c * across, across, uint8_t{1});
        for (size_t k = 1; k < up; ++k) std::copy_n(first, out_width, first + k * out_width);
    }
}

}  // namespace

AxisSources centre_sources(int first, int count, Ratio ratio) {
    AxisSources axis{first, {}};
    axis.sources.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = first; i < first + count; ++i)
        axis.sources.push_back(
            static_cast<int>(floor_div(int64_t{2 * i + 1} * ratio.q, 2 * ratio.p)));
    return axis;
}

ScaledGrid area_scale(const InkGrid& source, const ScaleContext& context) {
    const Ratio rx = context.factor.x, ry = context.factor.y;
    const OutputSpan columns = output_span(source.left, source.width, rx);
    const OutputSpan rows = output_span(source.bottom, source.height, ry);
    ScaledGrid scaled{blank_grid(columns.first, rows.first, columns.count, rows.count),
                      centre_sources(columns.first, columns.count, rx),
                      centre_sources(rows.first, rows.count, ry)};
    if (rx.q == 1 && ry.q == 1) {
        // By whole factors each output pixel lies on one source pixel: a
        // copy of it, without weighing.
        copy_blocks(source, static_cast<size_t>(rx.p), static_cast<size_t>(ry.p), scaled.grid);
        return scaled;
    }
    const AxisWeights& across = axis_weights(columns, source.left, source.width, rx);
    const AxisWeights& up = axis_weights(rows, source.bottom, source.height, ry);
    // Coverage never passes a whole output pixel, q_x x q_y: in 16 bits
    // where that fits, which the compiler adds eight at a time.
    const int64_t whole = rx.q * ry.q;
    if (whole <= UINT16_MAX)
        cover_pixels<uint16_t>(source, across, up, whole, scaled.grid);
    else
        cover_pixels<int64_t>(source, across, up, whole, scaled.grid);
    return scaled;
}

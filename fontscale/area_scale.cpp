// Exact area sampling on the font's frame: each output pixel is inked when
// the source's ink covers half of it or more. Lengths are counted in 1/q of
// an output pixel, so that the coverage is a whole number and the same on
// every machine.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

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
int64_t overlap(int64_t out, int64_t in, Ratio ratio) {
    const int64_t low = std::max(out * ratio.q, in * ratio.p);
    const int64_t high = std::min((out + 1) * ratio.q, (in + 1) * ratio.p);
    return std::max<int64_t>(high - low, 0);
}

// By a factor p/q, q source pixels from a multiple of q cover exactly p
// output pixels: where q is small, each such block's coverage of its p
// output pixels is looked up by the block's ink, not summed pixel by pixel.
constexpr int64_t most_block_sources = 4;   // q
constexpr int64_t most_block_outputs = 16;  // p

bool by_blocks(Ratio ratio) {
    return ratio.q <= most_block_sources && ratio.p <= most_block_outputs;
}

// The block looked up at once: as many periods of q source pixels as four
// pixels hold, while their output pixels fit the table (3/2: four source
// pixels for six output pixels).
Ratio block_of(Ratio ratio) {
    int64_t periods = most_block_sources / ratio.q;
    while (periods > 1 && periods * ratio.p > most_block_outputs) --periods;
    return {periods * ratio.p, periods * ratio.q};
}

// One axis of a glyph's source span [first, first + count) and all that
// scaling it needs: worked out once for each span met, not once a glyph.
struct AxisPlan {
    int first = 0;
    int count = -1;  // -1 while the plan is for no span
    Ratio ratio{0, 0};
    OutputSpan span;
    AxisSources centres;  // the source each output pixel stands for
    // For each output pixel i of the span, the source pixels it overlaps,
    // as offsets from first, and by how much: entries starts[i] ..
    // starts[i + 1].
    std::vector<int> starts;
    std::vector<int> sources;
    std::vector<int64_t> overlaps;
    std::vector<int64_t> weights;  // for each output pixel, the sum of its overlaps
    // By blocks (else 0 and none): the pixels from the start of first's
    // block to first, the span's first output pixel counted from the first
    // block's, and for each block the bytes of its word that lie in the
    // span.
    int block_pad = 0;
    int block_offset = 0;
    int block_outputs = 0;  // p of the block looked up at once
    std::vector<uint32_t> block_kept;
};

void plan_axis(AxisPlan& plan, int first, int count, Ratio ratio) {
    plan.first = first;
    plan.count = count;
    plan.ratio = ratio;
    plan.span = output_span(first, count, ratio);
    plan.centres = centre_sources(plan.span.first, plan.span.count, ratio);
    // Reserved at once: the pairs of an output and a source pixel that
    // overlap are fewer than the two spans' pixels together.
    const auto outputs = static_cast<size_t>(plan.span.count);
    const size_t pairs = outputs + static_cast<size_t>(count);
    plan.starts.assign(1, 0);
    plan.starts.reserve(outputs + 1);
    plan.sources.clear();
    plan.sources.reserve(pairs);
    plan.overlaps.clear();
    plan.overlaps.reserve(pairs);
    plan.weights.clear();
    plan.weights.reserve(outputs);
    for (int i = 0; i < plan.span.count; ++i) {
        const int64_t out = plan.span.first + i;
        const auto low = static_cast<int>(floor_div(out * ratio.q, ratio.p));
        const auto high = static_cast<int>(ceil_div((out + 1) * ratio.q, ratio.p));
        int64_t weight = 0;
        for (int in = std::max(low, first); in < std::min(high, first + count); ++in) {
            plan.sources.push_back(in - first);
            plan.overlaps.push_back(overlap(out, in, ratio));
            weight += plan.overlaps.back();
        }
        plan.starts.push_back(static_cast<int>(plan.sources.size()));
        plan.weights.push_back(weight);
    }
    plan.block_pad = plan.block_offset = plan.block_outputs = 0;
    plan.block_kept.clear();
    if (!by_blocks(ratio)) return;
    const Ratio size = block_of(ratio);
    plan.block_kept.reserve(static_cast<size_t>(count / size.q + 2));
    const int64_t block = floor_div(first, size.q);
    plan.block_pad = static_cast<int>(first - block * size.q);
    plan.block_offset = static_cast<int>(plan.span.first - block * size.p);
    plan.block_outputs = static_cast<int>(size.p);
    for (int64_t at = -plan.block_pad; at < count; at += size.q) {
        uint32_t kept = 0;
        for (int64_t k = 0; k < size.q; ++k)
            if (at + k >= 0 && at + k < count) kept |= uint32_t{0xff} << (8 * k);
        plan.block_kept.push_back(kept);
    }
}

// The plans of the spans met on one axis, found through a small table
// indexed by the span itself, so that no search is made: the glyphs of a
// font share few spans. Past most_plans, a new span takes the place of an
// old one, in its memory. Each plan is made on the heap when first needed,
// where it stays, and only as many as there are spans: memory kept per
// thread is set up at every start, and a table of them reserved whole
// would touch pages no run needs.
constexpr size_t most_plans = 64;
struct AxisPlans {
    std::vector<std::unique_ptr<AxisPlan>> plans;
    std::array<uint8_t, 256> slots{};  // 1 + the plan a span's index last found; 0 for none
};

const AxisPlan& axis_plan(AxisPlans& known, int first, int count, Ratio ratio) {
    const size_t index =
        (static_cast<size_t>(static_cast<unsigned>(first)) * 31 + static_cast<size_t>(count)) %
        known.slots.size();
    if (const size_t slot = known.slots[index]; slot > 0) {
        const AxisPlan& plan = *known.plans[slot - 1];
        if (plan.first == first && plan.count == count && plan.ratio.p == ratio.p &&
            plan.ratio.q == ratio.q)
            return plan;
    }
    size_t slot = index % most_plans;
    if (known.plans.size() < most_plans) {
        slot = known.plans.size();
        known.plans.push_back(std::make_unique<AxisPlan>());
    }
    known.slots[index] = static_cast<uint8_t>(slot + 1);
    plan_axis(*known.plans[slot], first, count, ratio);
    return *known.plans[slot];
}

// Each block's coverage of its output pixels, for every ink the block's
// source pixels (at most four) may hold, pixel k of the block inked: bit k;
// 0 past the block's output pixels.
// On the heap, for the reason the plans are.
template <typename Cover>
using BlockCovers = std::vector<std::array<Cover, most_block_outputs>>;

template <typename Cover>
const BlockCovers<Cover>& block_covers(Ratio ratio) {
    static thread_local Ratio known{0, 0};
    static thread_local BlockCovers<Cover> covers;
    if (known.p == ratio.p && known.q == ratio.q) return covers;
    known = ratio;
    covers.resize(size_t{1} << most_block_sources);
    const Ratio size = block_of(ratio);
    for (size_t ink = 0; ink < covers.size(); ++ink)
        for (int64_t out = 0; out < most_block_outputs; ++out) {
            int64_t sum = 0;
            for (int64_t in = 0; in < size.q; ++in)
                if (ink >> in & 1) sum += overlap(out, in, ratio);
            covers[ink][static_cast<size_t>(out)] = out < size.p ? static_cast<Cover>(sum) : 0;
        }
    return covers;
}

// The ink of a block of pixels (at most four, each 0 or 1) at pixels,
// the bytes kept being the block's own, pixel k as bit k: one
// multiplication gathers the bytes' low bits into the top byte without
// carries.
uint32_t block_ink(const uint8_t* pixels, uint32_t kept) {
    return ((pixel_word<uint32_t>(pixels) & kept) * 0x01020408u) >> 24;
}

// The bytes of a word that hold its first n pixels (all for eight or more).
uint64_t first_pixels(size_t n) { return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1; }

// Whether a row of n pixels is blank, and whether it is the same as the
// row n pixels before it: eight pixels at a time, whole words and then the
// pixels kept of the last one, which reaches past the row into what
// follows it (the copy of the source leaves room round its rows).
struct RowLook {
    bool blank = true;
    bool same = false;
};
RowLook look_at_row(const uint8_t* row, size_t n, size_t words, uint64_t last_kept) {
    uint64_t ink = 0, differ = 0;
    for (size_t w = 0; w < words; ++w) {
        const uint64_t word = pixel_word<uint64_t>(row + 8 * w);
        ink |= word;
        differ |= word ^ pixel_word<uint64_t>(row + 8 * w - n);
    }
    const uint64_t word = pixel_word<uint64_t>(row + 8 * words) & last_kept;
    ink |= word;
    differ |= word ^ (pixel_word<uint64_t>(row + 8 * words - n) & last_kept);
    return {ink == 0, differ == 0};
}

// n pixels from one row to another, sixteen, eight or four at a time, the
// last move ending at n: the rows do not overlap, so the move that overlaps
// the one before writes what that wrote.
void copy_pixels(uint8_t* to, const uint8_t* from, size_t n) {
    if (n >= 16) {
        for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

// Sizes rounded up to whole vectors of sixteen, so that the loops over a
// row are all vector steps.
constexpr size_t lane_round(size_t size) { return (size + 15) / 16 * 16; }

// Room after the copy of the source's pixels, for the words read across
// its last row's end; before it there is a row's width more, for the first
// row's look at the row before.
constexpr size_t slack = 8;

// Memory kept from glyph to glyph, so that no glyph allocates.
template <typename Cover>
struct CoverMemory {
    std::vector<uint8_t> pixels;     // the source's, with room before and after
    std::vector<Cover> row_covers;   // each distinct inked source row's coverage
    std::vector<const Cover*> rows;  // for each source row its coverage; null for blank
    std::vector<size_t> run_starts;  // and the first row of its run of rows like it
    std::vector<Cover> sums;         // one output row's coverage
    std::vector<uint8_t> inked;      // and its pixels
    InkGrid reached;                 // one row: the columns any output row inked
};

// Each source row's coverage of each output column, a blank row's left
// out and a row like the one before sharing its coverage.
template <typename Cover>
void cover_rows(const InkGrid& source, const AxisPlan& across, size_t stride,
                CoverMemory<Cover>& memory) {
    const auto width = static_cast<size_t>(source.width);
    const Ratio ratio = across.ratio;
    const bool blocks = by_blocks(ratio);
    const size_t room = width + slack;
    memory.pixels.resize(room + source.pixels.size() + slack);
    std::memcpy(memory.pixels.data() + room, source.pixels.data(), source.pixels.size());
    const size_t words = width / 8;
    const uint64_t last_kept = first_pixels(width % 8);
    memory.row_covers.resize(static_cast<size_t>(source.height) * stride);
    memory.rows.assign(static_cast<size_t>(source.height), nullptr);
    memory.run_starts.resize(static_cast<size_t>(source.height));
    const BlockCovers<Cover>* table = blocks ? &block_covers<Cover>(ratio) : nullptr;
    const Ratio size = blocks ? block_of(ratio) : Ratio{};
    const auto p = static_cast<size_t>(size.p), q = static_cast<size_t>(size.q);
    // Plain pointers and counts, which the stores of bytes below would
    // otherwise make the compiler read again from the vectors.
    const uint32_t* const kept = across.block_kept.data();
    const size_t block_count = across.block_kept.size();
    const uint8_t* const pixels = memory.pixels.data() + room;
    const Cover** const rows = memory.rows.data();
    size_t* const run_starts = memory.run_starts.data();
    Cover* next = memory.row_covers.data();
    for (size_t r = 0; r < static_cast<size_t>(source.height); ++r) {
        const uint8_t* ink = pixels + r * width;
        const RowLook look = look_at_row(ink, width, words, last_kept);
        const bool blank = look.blank, like_last = r > 0 && look.same;
        run_starts[r] = like_last ? run_starts[r - 1] : r;
        if (like_last) rows[r] = rows[r - 1];
        if (blank || like_last) continue;
        Cover* to = next;
        next += stride;
        rows[r] = to + across.block_offset;
        if (blocks) {
            // Block b from source pixel b x q - pad, which for the first
            // block lies before the row: its bytes there are not kept.
            const uint8_t* block = ink - across.block_pad;
            for (size_t b = 0; b < block_count; ++b)
                std::memcpy(to + b * p, (*table)[block_ink(block + b * q, kept[b])].data(),
                            sizeof(Cover) * most_block_outputs);
            continue;
        }
        for (size_t i = 0; i < static_cast<size_t>(across.span.count); ++i) {
            Cover sum = 0;
            for (auto k = static_cast<size_t>(across.starts[i]);
                 k < static_cast<size_t>(across.starts[i + 1]); ++k)
                if (ink[across.sources[k]]) sum = static_cast<Cover>(sum + across.overlaps[k]);
            to[i] = sum;
        }
    }
}

// Each output pixel of out inked where the source's ink covers half of it
// or more: the rows' coverages summed, for each output row, over the source
// rows it overlaps, and the row thresholded as it is finished. An output row
// lying wholly within one run of like source rows needs no sum: it is blank
// for blank rows, and a copy of the row before when that lay within the
// same run with the same weight. Gives the box of the ink: its columns
// gathered as each row is thresholded, in one row of every column any row
// reached, and its rows found once at the end.
template <typename Cover>
InkBox cover_pixels(const InkGrid& source, const AxisPlan& across, const AxisPlan& up,
                    int64_t whole, InkGrid& out) {
    static thread_local CoverMemory<Cover> memory;
    const auto output_width = static_cast<size_t>(out.width);
    const size_t lanes = lane_round(output_width);
    // Room for the last block's whole entry, and for the vector steps past
    // the span's last output pixel.
    const size_t stride =
        lane_round(std::max(across.block_kept.size() * static_cast<size_t>(across.block_outputs),
                            static_cast<size_t>(across.block_offset) + output_width) +
                   most_block_outputs);
    cover_rows(source, across, stride, memory);
    memory.sums.resize(lanes);
    memory.inked.resize(lanes);
    memory.reached.width = out.width;
    memory.reached.height = 1;
    memory.reached.pixels.assign(lanes, 0);
    // 2 x cover >= whole, in whole numbers.
    const int64_t half = (whole + 1) / 2;
    Cover* const sums = memory.sums.data();
    uint8_t* const inked = memory.inked.data();
    uint8_t* const reached = memory.reached.pixels.data();
    // Plain pointers, as in cover_rows.
    const int* const starts = up.starts.data();
    const int* const sources = up.sources.data();
    const int64_t* const overlaps = up.overlaps.data();
    const int64_t* const weights = up.weights.data();
    const Cover* const* const rows = memory.rows.data();
    const size_t* const run_starts = memory.run_starts.data();
    uint8_t* const out_pixels = out.pixels.data();
    const Cover* last_run = nullptr;  // the run the row before lay wholly within
    int64_t last_weight = 0;          // and its weight
    for (size_t j = 0; j < static_cast<size_t>(out.height); ++j) {
        const auto begin = static_cast<size_t>(starts[j]);
        const auto end = static_cast<size_t>(starts[j + 1]);
        uint8_t* pixels = out_pixels + j * output_width;
        const auto low = static_cast<size_t>(sources[begin]);
        if (run_starts[static_cast<size_t>(sources[end - 1])] <= low) {
            const Cover* run = rows[low];
            const int64_t weight = weights[j];
            if (run && run == last_run && weight == last_weight) {
                copy_pixels(pixels, pixels - output_width, output_width);
            } else if (run) {
                // weight x cover >= half, for a cover of whole numbers.
                const auto least = static_cast<Cover>(ceil_div(half, weight));
                for (size_t i = 0; i < lanes; ++i) {
                    inked[i] = run[i] >= least ? 1 : 0;
                    reached[i] |= inked[i];
                }
                copy_pixels(pixels, inked, output_width);
            }
            last_run = run;
            last_weight = weight;
            continue;
        }
        // Over two runs or more, of which blank ones never lie side by
        // side: at least one row is inked.
        last_run = nullptr;
        bool summed = false;
        for (size_t k = begin; k < end; ++k) {
            const Cover* row = rows[static_cast<size_t>(sources[k])];
            if (!row) continue;
            const auto weight = static_cast<Cover>(overlaps[k]);
            if (summed) {
                for (size_t i = 0; i < lanes; ++i)
                    sums[i] = static_cast<Cover>(sums[i] + weight * row[i]);
            } else {
                for (size_t i = 0; i < lanes; ++i) sums[i] = static_cast<Cover>(weight * row[i]);
            }
            summed = true;
        }
        const auto least = static_cast<Cover>(half);
        for (size_t i = 0; i < lanes; ++i) {
            inked[i] = sums[i] >= least ? 1 : 0;
            reached[i] |= inked[i];
        }
        copy_pixels(pixels, inked, output_width);
    }
    // The pixels past the output's width are no columns of it, and are not
    // looked at.
    const InkedColumns columns = inked_columns(memory.reached, 0);
    if (columns.first < 0) return {};
    const InkRows inked_rows = ink_rows(out);
    return {columns.first, columns.last, inked_rows.low - out.bottom,
            inked_rows.high - 1 - out.bottom};
}

// Each source pixel as a block of across x up output pixels. Gives the box
// of the ink: the source's, each pixel a block.
InkBox copy_blocks(const InkGrid& source, size_t across, size_t up, InkGrid& out) {
    const auto width = static_cast<size_t>(source.width);
    const size_t out_width = width * across;
    for (size_t r = 0; r < static_cast<size_t>(source.height); ++r) {
        const uint8_t* ink = source.pixels.data() + r * width;
        uint8_t* first = out.pixels.data() + r * up * out_width;
        for (size_t c = 0; c < width; ++c)
            if (ink[c]) std::fill_n(first + c * across, across, uint8_t{1});
        for (size_t k = 1; k < up; ++k) std::copy_n(first, out_width, first + k * out_width);
    }
    const InkBox box = ink_box(source);
    if (box_empty(box)) return box;
    const auto x = static_cast<int>(across), y = static_cast<int>(up);
    return {box.first_column * x, box.last_column * x + x - 1, box.first_row * y,
            box.last_row * y + y - 1};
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

void area_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out) {
    const Ratio rx = context.factor.x, ry = context.factor.y;
    static thread_local AxisPlans known_columns, known_rows;
    const AxisPlan& across = axis_plan(known_columns, source.left, source.width, rx);
    const AxisPlan& up = axis_plan(known_rows, source.bottom, source.height, ry);
    out.grid.left = across.span.first;
    out.grid.bottom = up.span.first;
    out.grid.width = across.span.count;
    out.grid.height = up.span.count;
    out.grid.pixels.assign(
        static_cast<size_t>(out.grid.width) * static_cast<size_t>(out.grid.height), 0);
    out.columns = across.centres;
    out.rows = up.centres;
    if (out.grid.pixels.empty()) {
        out.box = InkBox{};
        return;
    }
    if (rx.q == 1 && ry.q == 1) {
        // By whole factors each output pixel lies on one source pixel: a
        // copy of it, without weighing.
        out.box =
            copy_blocks(source, static_cast<size_t>(rx.p), static_cast<size_t>(ry.p), out.grid);
        return;
    }
    // Coverage never passes a whole output pixel, q_x x q_y: in bytes or 16
    // bits where that fits, which the compiler adds sixteen or eight at a
    // time.
    const int64_t whole = rx.q * ry.q;
    if (whole <= UINT8_MAX)
        out.box = cover_pixels<uint8_t>(source, across, up, whole, out.grid);
    else if (whole <= UINT16_MAX)
        out.box = cover_pixels<uint16_t>(source, across, up, whole, out.grid);
    else
        out.box = cover_pixels<int64_t>(source, across, up, whole, out.grid);
}

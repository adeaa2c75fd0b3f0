// Stroke-preserving step tables, one pair a glyph: each source column (and
// row) takes a whole number of output columns, chosen by dynamic programming
// over the column boundaries so that every run of ink of width k comes out
// round(factor x k) wide (at least 1), the rounding going to the blank
// columns between strokes, every boundary near where the factor puts it, and
// the origin, the baseline and the rows many glyphs share where the factor
// puts them in every glyph.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "fontscale/scale_method.h"

namespace {

// How far a boundary may move from round(factor x boundary), either way.
constexpr int max_shift = 2;
constexpr int shifts = 2 * max_shift + 1;
// Paths kept to each output place of a boundary, and so to a boundary.
constexpr size_t paths_kept = 4;
constexpr size_t most_paths = shifts * paths_kept;

// What a choice costs: a run of ink off its width, a boundary off its pin,
// a column wider or narrower than the factor's two widths, and each pixel
// a boundary lies away from its exact place.
constexpr double run_cost = 40;
constexpr double pin_cost = 10000;
constexpr double odd_width_cost = 8;
constexpr double shift_cost = 2;

// The runs of ink that end at one boundary, as one width of them: how many
// places back their start lies (width - 1), the width they should take,
// how many rows (or columns) hold them.
struct EndingRun {
    size_t back;
    int target;
    int count;
};

// The runs of ink by the boundary they end at, in flat arrays: those ending
// at boundary low + i are runs[first[i]] up to runs[first[i + 1]], the
// nearest start first. pinned[i]: whether boundary low + i keeps its place.
struct AxisRuns {
    int low = 0;   // the first boundary
    int high = 0;  // the last
    std::vector<size_t> first;
    std::vector<EndingRun> runs;
    std::vector<uint8_t> pinned;
};

// The runs of the grid's columns (or rows), and which of their boundaries
// keep their place: 0 (the origin or the baseline) and the pins (those
// outside the grid's are no boundary of it).
void axis_runs(const InkGrid& grid, bool columns, Ratio ratio, std::span<const int> pins,
               AxisRuns& runs) {
    const int length = columns ? grid.width : grid.height;
    const int lines = columns ? grid.height : grid.width;
    const auto boundaries = static_cast<size_t>(length) + 1;
    runs.low = columns ? grid.left : grid.bottom;
    runs.high = runs.low + length;
    // Each run's width, by the boundary it ends at: counted first, then
    // placed, so that no boundary needs a list of its own.
    static thread_local std::vector<int> widths, ends;
    widths.clear();
    ends.clear();
    runs.first.assign(boundaries + 1, 0);
    const size_t line_step = columns ? static_cast<size_t>(grid.width) : 1;
    const size_t step = columns ? 1 : static_cast<size_t>(grid.width);
    for (size_t line = 0; line < static_cast<size_t>(lines); ++line) {
        const uint8_t* pixel = grid.pixels.data() + line * line_step;
        int start = 0;
        bool in_ink = false;
        for (int i = 0; i <= length; ++i) {
            const bool ink = i < length && pixel[static_cast<size_t>(i) * step] != 0;
            if (ink && !in_ink) start = i;
            if (!ink && in_ink) {
                ends.push_back(i);
                widths.push_back(i - start);
                ++runs.first[static_cast<size_t>(i) + 1];
            }
            in_ink = ink;
        }
    }
    for (size_t i = 1; i <= boundaries; ++i) runs.first[i] += runs.first[i - 1];
    static thread_local std::vector<int> placed;
    static thread_local std::vector<size_t> filled;
    placed.resize(widths.size());
    filled.assign(runs.first.begin(), runs.first.end() - 1);
    for (size_t r = 0; r < widths.size(); ++r)
        placed[filled[static_cast<size_t>(ends[r])]++] = widths[r];
    // One run a width at each boundary, the narrowest (the nearest start)
    // first, and the firsts moved down to what is left.
    runs.runs.clear();
    size_t from = 0;
    for (size_t b = 0; b < boundaries; ++b) {
        const size_t to = runs.first[b + 1];
        std::sort(placed.begin() + static_cast<std::ptrdiff_t>(from),
                  placed.begin() + static_cast<std::ptrdiff_t>(to));
        runs.first[b] = runs.runs.size();
        for (size_t r = from; r < to; ++r) {
            const int width = placed[r];
            if (r > from && placed[r - 1] == width) {
                ++runs.runs.back().count;
                continue;
            }
            runs.runs.push_back(
                {static_cast<size_t>(width - 1), std::max(1, scale_length(width, ratio)), 1});
        }
        from = to;
    }
    runs.first[boundaries] = runs.runs.size();
    runs.pinned.assign(boundaries, 0);
    const auto pin = [&](int boundary) {
        if (boundary >= runs.low && boundary <= runs.high)
            runs.pinned[static_cast<size_t>(boundary - runs.low)] = 1;
    };
    pin(0);
    for (const int boundary : pins) pin(boundary);
}

// One place chosen for a boundary: the cost of the path up to it, and the
// choice for the boundary before (an index into the pool; -1 for none).
struct Choice {
    double cost = 0;
    int out = 0;
    int before = -1;
};

// The heap steps the cheapest paths have always been picked by (those of
// GCC's std::partial_sort), spelt out here for heaps of a length known at
// compile time: which of equal costs comes first decides the boundaries,
// so the order is fixed by this code rather than left to the library, and
// the compiler unrolls the steps. adjust_heap moves the hole at `hole` down
// to a leaf by the dearer child, then value up from there to its place;
// always inlined, as a call to it costs more than its few steps.
template <std::ptrdiff_t length>
[[gnu::always_inline]] inline void adjust_heap(Choice* heap, std::ptrdiff_t hole,
                                               const Choice& value) {
    const std::ptrdiff_t top = hole;
    std::ptrdiff_t child = hole;
    while (child < (length - 1) / 2) {
        child = 2 * (child + 1);
        if (heap[child].cost < heap[child - 1].cost) --child;
        heap[hole] = heap[child];
        hole = child;
    }
    if ((length & 1) == 0 && child == (length - 2) / 2) {
        child = 2 * (child + 1);
        heap[hole] = heap[child - 1];
        hole = child - 1;
    }
    std::ptrdiff_t parent = (hole - 1) / 2;
    while (hole > top && heap[parent].cost < value.cost) {
        heap[hole] = heap[parent];
        hole = parent;
        parent = (hole - 1) / 2;
    }
    heap[hole] = value;
}

template <std::ptrdiff_t length>
void make_heap(Choice* heap) {
    for (std::ptrdiff_t parent = (length - 2) / 2; parent >= 0; --parent)
        adjust_heap<length>(heap, parent, Choice(heap[parent]));
}

// The heap's top taken out, the value at heap[length - 1] taken in.
template <std::ptrdiff_t length>
void pop_heap(Choice* heap) {
    const Choice value = heap[length - 1];
    heap[length - 1] = heap[0];
    adjust_heap<length - 1>(heap, 0, value);
}

// The heap in order, cheapest first.
template <std::ptrdiff_t length>
void sort_heap(Choice* heap) {
    if constexpr (length > 1) {
        pop_heap<length>(heap);
        sort_heap<length - 1>(heap);
    }
}

// The cheapest paths_kept of the choices offered one by one, taken as
// std::partial_sort takes them from an array of all, without keeping the
// rest: a choice no cheaper than the dearest kept so far is never taken,
// so its cost need not be finished.
struct Cheapest {
    std::array<Choice, paths_kept + 1> heap;  // the last: the choice being offered
    size_t held = 0;
};

bool may_take(const Cheapest& cheapest, double cost) {
    return cheapest.held < paths_kept || cost < cheapest.heap[0].cost;
}

void offer(Cheapest& cheapest, const Choice& choice) {
    if (cheapest.held < paths_kept) {
        cheapest.heap[cheapest.held++] = choice;
        if (cheapest.held == paths_kept) make_heap<paths_kept>(cheapest.heap.data());
    } else if (choice.cost < cheapest.heap[0].cost) {
        cheapest.heap[paths_kept] = choice;
        pop_heap<paths_kept + 1>(cheapest.heap.data());
    }
}

// The choices kept, cheapest first.
std::span<const Choice> cheapest_sorted(Cheapest& cheapest) {
    Choice* const heap = cheapest.heap.data();
    static_assert(paths_kept == 4);
    switch (cheapest.held) {
        case 2:
            make_heap<2>(heap);
            sort_heap<2>(heap);
            break;
        case 3:
            make_heap<3>(heap);
            sort_heap<3>(heap);
            break;
        case 4:  // made a heap when it was filled
            sort_heap<4>(heap);
            break;
        default:  // 0 or 1: in order
            break;
    }
    return {heap, cheapest.held};
}

// The output boundary of every source boundary low..high, into boundaries.
void even_boundaries(const AxisRuns& runs, Ratio ratio, std::vector<int>& boundaries) {
    const int whole = static_cast<int>(ratio.p / ratio.q);
    const bool enlarging = ratio.p >= ratio.q;
    const int narrowest = enlarging ? std::max(1, whole - 1) : 0;
    const int widest = enlarging ? whole + 2 : 1;
    // What each place of a boundary costs on its own, a pinned boundary
    // kept where the factor puts it.
    std::array<double, shifts> placed;
    const auto place_costs = [&](int boundary) {
        const int ideal = scale_length(boundary, ratio);
        const bool pinned = runs.pinned[static_cast<size_t>(boundary - runs.low)] != 0;
        for (int s = 0; s < shifts; ++s) {
            const int out = ideal + s - max_shift;
            double cost = shift_cost *
                          std::fabs(static_cast<double>(int64_t{out} * ratio.q -
                                                        int64_t{boundary} * ratio.p)) /
                          static_cast<double>(ratio.q);
            if (pinned && out != ideal) cost += pin_cost;
            placed[static_cast<size_t>(s)] = cost;
        }
        return ideal;
    };
    // The few cheapest paths to every output place of a boundary are kept,
    // not only the cheapest: a run's cost depends on where the path put
    // its start, which one path a place cannot tell.
    static thread_local std::vector<Choice> pool;
    pool.clear();
    // The paths to the boundary, by place: those to its place s are
    // current[group[s]] up to current[group[s + 1]], all at that place.
    std::array<int, most_paths> current, next;
    std::array<size_t, shifts + 1> group, next_group;
    // The ideal place of the boundary before: its place s is ideal + s -
    // max_shift.
    int ideal_before = place_costs(runs.low);
    for (int s = 0; s < shifts; ++s) {
        current[static_cast<size_t>(s)] = s;
        group[static_cast<size_t>(s)] = static_cast<size_t>(s);
        pool.push_back({placed[static_cast<size_t>(s)], ideal_before + s - max_shift, -1});
    }
    group[shifts] = shifts;
    // Each path's places back to the farthest start, found once for all
    // places of the boundary: back_outs[path * depth + k] is its place k + 1
    // boundaries back.
    static thread_local std::vector<int> back_outs;
    for (int boundary = runs.low + 1; boundary <= runs.high; ++boundary) {
        const int ideal = place_costs(boundary);
        const auto at = static_cast<size_t>(boundary - runs.low);
        const std::span<const EndingRun> ending(runs.runs.data() + runs.first[at],
                                                runs.first[at + 1] - runs.first[at]);
        const size_t depth = ending.empty() ? 0 : ending.back().back + 1;
        const size_t paths = group[shifts];
        back_outs.resize(paths * depth);
        for (size_t path = 0; path < paths && depth; ++path) {
            int from = current[path];
            for (size_t k = 0; k < depth; ++k) {
                back_outs[path * depth + k] = pool[static_cast<size_t>(from)].out;
                from = pool[static_cast<size_t>(from)].before;
            }
        }
        next_group[0] = 0;
        Cheapest cheapest;
        for (int s = 0; s < shifts; ++s) {
            const int out = ideal + s - max_shift;
            cheapest.held = 0;
            // The paths in their order, those whose last column would be
            // too wide or too narrow left out: from place g before, the
            // column is ideal - ideal_before + s - g wide.
            const int widths_from = ideal - ideal_before + s;
            for (int g = std::max(0, widths_from - widest);
                 g <= std::min(shifts - 1, widths_from - narrowest); ++g) {
                const int width = widths_from - g;
                const bool odd = enlarging && width != whole && width != whole + 1;
                for (size_t path = group[static_cast<size_t>(g)];
                     path < group[static_cast<size_t>(g) + 1]; ++path) {
                    const int index = current[path];
                    double cost =
                        pool[static_cast<size_t>(index)].cost + placed[static_cast<size_t>(s)];
                    if (odd) cost += odd_width_cost;
                    // A group's paths come cheapest first: without runs to
                    // add to them, none after this one would be taken.
                    if (!may_take(cheapest, cost)) {
                        if (ending.empty()) break;
                        continue;
                    }
                    for (const EndingRun& run : ending)
                        if (out - back_outs[path * depth + run.back] != run.target)
                            cost += run_cost * run.count;
                    offer(cheapest, {cost, out, index});
                }
            }
            size_t kept = next_group[static_cast<size_t>(s)];
            for (const Choice& choice : cheapest_sorted(cheapest)) {
                next[kept++] = static_cast<int>(pool.size());
                pool.push_back(choice);
            }
            next_group[static_cast<size_t>(s) + 1] = kept;
        }
        current.swap(next);
        group.swap(next_group);
        ideal_before = ideal;
    }
    int best = current.front();
    for (size_t path = 0; path < group[shifts]; ++path)
        if (pool[static_cast<size_t>(current[path])].cost < pool[static_cast<size_t>(best)].cost)
            best = current[path];
    boundaries.resize(static_cast<size_t>(runs.high - runs.low + 1));
    for (auto place = boundaries.rbegin(); place != boundaries.rend(); ++place) {
        *place = pool[static_cast<size_t>(best)].out;
        best = pool[static_cast<size_t>(best)].before;
    }
}

// The step table of one axis of the grid: each output index between the
// first and the last boundary, and the source pixel whose span holds it.
AxisSources axis_sources(const InkGrid& grid, bool columns, Ratio ratio,
                         std::span<const int> pins) {
    static thread_local AxisRuns runs;
    static thread_local std::vector<int> boundaries;
    axis_runs(grid, columns, ratio, pins, runs);
    even_boundaries(runs, ratio, boundaries);
    AxisSources axis{boundaries.front(), {}};
    axis.sources.resize(static_cast<size_t>(boundaries.back() - boundaries.front()));
    for (size_t i = 0; i + 1 < boundaries.size(); ++i)
        std::fill(axis.sources.begin() + (boundaries[i] - axis.first),
                  axis.sources.begin() + (boundaries[i + 1] - axis.first),
                  runs.low + static_cast<int>(i));
    return axis;
}

}  // namespace

void even_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out) {
    if (source.width == 0 || source.height == 0) {
        out = {};
        return;
    }
    out.columns = axis_sources(source, true, context.factor.x, {});
    out.rows = axis_sources(source, false, context.factor.y, context.pinned_rows);
    sample_grid(source, out.columns, out.rows, out.grid);
    out.box.reset();
}

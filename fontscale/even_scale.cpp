// Stroke-preserving step tables, one pair a glyph: each source column (and
// row) takes a whole number of output columns, chosen by dynamic programming
// over the column boundaries so that every run of ink of width k comes out
// round(factor x k) wide (at least 1), the rounding going to the blank
// columns between strokes, every boundary near where the factor puts it, and
// the origin, the baseline and the rows many glyphs share where the factor
// puts them in every glyph.

#include <algorithm>
#include <cmath>
#include <map>

#include "fontscale/scale_method.h"

namespace {

// How far a boundary may move from round(factor x boundary), either way.
constexpr int max_shift = 2;
constexpr int shifts = 2 * max_shift + 1;
// Paths kept to each output place of a boundary.
constexpr size_t paths_kept = 4;

// What a choice costs: a run of ink off its width, a boundary off its pin,
// a column wider or narrower than the factor's two widths, and each pixel
// a boundary lies away from its exact place.
constexpr double run_cost = 40;
constexpr double pin_cost = 10000;
constexpr double odd_width_cost = 8;
constexpr double shift_cost = 2;

// The runs of ink that end at each boundary: their starts and how many rows
// (or columns) hold them.
struct AxisRuns {
    int low = 0;                             // the first boundary
    int high = 0;                            // the last
    std::vector<std::map<int, int>> ending;  // by boundary - low: start -> count
};

AxisRuns axis_runs(const InkGrid& grid, bool columns) {
    const int low = columns ? grid.left : grid.bottom;
    const int length = columns ? grid.width : grid.height;
    const int lines = columns ? grid.height : grid.width;
    AxisRuns runs{low, low + length,
                  std::vector<std::map<int, int>>(static_cast<size_t>(length) + 1)};
    for (int line = 0; line < lines; ++line) {
        int start = 0;
        bool in_ink = false;
        for (int i = 0; i <= length; ++i) {
            const bool ink = i < length && (columns ? grid_ink(grid, low + i, grid.bottom + line)
                                                    : grid_ink(grid, grid.left + line, low + i));
            if (ink && !in_ink) start = low + i;
            if (!ink && in_ink) ++runs.ending[static_cast<size_t>(i)][start];
            in_ink = ink;
        }
    }
    return runs;
}

// One place chosen for a boundary: the cost of the path up to it, and the
// choice for the boundary before (an index into the pool; -1 for none).
struct Choice {
    double cost = 0;
    int out = 0;
    int before = -1;
};

// The output boundary of every source boundary low..high.
std::vector<int> even_boundaries(const AxisRuns& runs, Ratio ratio,
                                 const std::map<int, int>& pins) {
    const int whole = static_cast<int>(ratio.p / ratio.q);
    const bool enlarging = ratio.p >= ratio.q;
    const int narrowest = enlarging ? std::max(1, whole - 1) : 0;
    const int widest = enlarging ? whole + 2 : 1;
    const auto place_cost = [&](int boundary, int out) {
        double cost =
            shift_cost *
            std::fabs(static_cast<double>(int64_t{out} * ratio.q - int64_t{boundary} * ratio.p)) /
            static_cast<double>(ratio.q);
        const auto pin = pins.find(boundary);
        if (pin != pins.end() && pin->second != out) cost += pin_cost;
        return cost;
    };
    // The few cheapest paths to every output place of a boundary are kept,
    // not only the cheapest: a run's cost depends on where the path put
    // its start, which one path a place cannot tell.
    std::vector<Choice> pool;
    // At most paths_kept choices for each place of each boundary.
    pool.reserve(static_cast<size_t>(shifts) *
                 (1 + static_cast<size_t>(runs.high - runs.low) * paths_kept));
    std::vector<int> current, next;
    for (int s = 0; s < shifts; ++s) {
        const int out = scale_length(runs.low, ratio) + s - max_shift;
        current.push_back(static_cast<int>(pool.size()));
        pool.push_back({place_cost(runs.low, out), out, -1});
    }
    std::vector<Choice> candidates;
    // The runs ending at a boundary, nearest start first: how many places
    // back their start lies, the width they should take, how many they are.
    struct EndingRun {
        size_t back;
        int target;
        int count;
    };
    std::vector<EndingRun> ending;
    // Each path's places back to the farthest start, found once for all
    // places of the boundary: back_outs[path * depth + k] is its place k + 1
    // boundaries back.
    std::vector<int> back_outs;
    for (int boundary = runs.low + 1; boundary <= runs.high; ++boundary) {
        const int ideal = scale_length(boundary, ratio);
        ending.clear();
        const std::map<int, int>& starts = runs.ending[static_cast<size_t>(boundary - runs.low)];
        for (auto run = starts.rbegin(); run != starts.rend(); ++run)
            ending.push_back({static_cast<size_t>(boundary - 1 - run->first),
                              std::max(1, scale_length(boundary - run->first, ratio)),
                              run->second});
        const size_t depth = ending.empty() ? 0 : ending.back().back + 1;
        back_outs.resize(current.size() * depth);
        for (size_t path = 0; path < current.size(); ++path) {
            int at = current[path];
            for (size_t k = 0; k < depth; ++k) {
                back_outs[path * depth + k] = pool[static_cast<size_t>(at)].out;
                at = pool[static_cast<size_t>(at)].before;
            }
        }
        next.clear();
        for (int s = 0; s < shifts; ++s) {
            const int out = ideal + s - max_shift;
            const double placed = place_cost(boundary, out);
            candidates.clear();
            for (size_t path = 0; path < current.size(); ++path) {
                const int index = current[path];
                const Choice& choice = pool[static_cast<size_t>(index)];
                const int width = out - choice.out;
                if (width < narrowest || width > widest) continue;
                double cost = choice.cost + placed;
                if (enlarging && width != whole && width != whole + 1) cost += odd_width_cost;
                for (const EndingRun& run : ending)
                    if (out - back_outs[path * depth + run.back] != run.target)
                        cost += run_cost * run.count;
                candidates.push_back({cost, out, index});
            }
            const auto kept = std::min(candidates.size(), paths_kept);
            std::partial_sort(
                candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(kept),
                candidates.end(), [](const Choice& a, const Choice& b) { return a.cost < b.cost; });
            for (size_t k = 0; k < kept; ++k) {
                next.push_back(static_cast<int>(pool.size()));
                pool.push_back(candidates[k]);
            }
        }
        current.swap(next);
    }
    int best = current.front();
    for (const int index : current)
        if (pool[static_cast<size_t>(index)].cost < pool[static_cast<size_t>(best)].cost)
            best = index;
    std::vector<int> boundaries(static_cast<size_t>(runs.high - runs.low + 1));
    for (auto at = boundaries.rbegin(); at != boundaries.rend(); ++at) {
        *at = pool[static_cast<size_t>(best)].out;
        best = pool[static_cast<size_t>(best)].before;
    }
    return boundaries;
}

// Each output index between the first and the last boundary, and the
// source pixel whose span holds it.
AxisSources boundary_sources(int low, const std::vector<int>& boundaries) {
    AxisSources axis{boundaries.front(), {}};
    for (size_t i = 0; i + 1 < boundaries.size(); ++i)
        for (int out = boundaries[i]; out < boundaries[i + 1]; ++out)
            axis.sources.push_back(low + static_cast<int>(i));
    return axis;
}

}  // namespace

void even_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out) {
    std::map<int, int> column_pins{{0, 0}};
    std::map<int, int> row_pins{{0, 0}};
    for (const int row : context.pinned_rows) row_pins[row] = scale_length(row, context.factor.y);
    if (source.width == 0 || source.height == 0) {
        out = {};
        return;
    }
    out.columns = boundary_sources(
        source.left, even_boundaries(axis_runs(source, true), context.factor.x, column_pins));
    out.rows = boundary_sources(
        source.bottom, even_boundaries(axis_runs(source, false), context.factor.y, row_pins));
    sample_grid(source, out.columns, out.rows, out.grid);
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "vbuf/row_gather.h"
#include "vbuf/step_tables.h"
#include "vbuf/vbuf.h"

namespace {

bool step_set(const StepTable& table, int step) { return table[step >> 3] & (0x80 >> (step & 7)); }

// The source index of every destination index from first to last of an
// axis, read off its steps as the full walk takes them: enlarging, each step
// is a destination index and a set one moves on to the next source index;
// shrinking, each step is a source index, and a set one gives the next
// destination index.
std::vector<int> source_indices(const StepTable& table, int source_size, int destination_size,
                                int first, int last) {
    std::vector<int> indices(static_cast<size_t>(last - first + 1));
    if (destination_size >= source_size) {
        int source = -1;
        for (int d = 0; d <= last; ++d) {
            if (step_set(table, d)) ++source;
            if (d >= first) indices[static_cast<size_t>(d - first)] = source;
        }
    } else {
        int d = -1;
        for (int source = 0; source < source_size && d < last; ++source) {
            if (!step_set(table, source)) continue;
            if (++d >= first) indices[static_cast<size_t>(d - first)] = source;
        }
    }
    return indices;
}

struct Window {
    int16_t sw = 0, sh = 0, dw = 0, dh = 0, left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Window&) const = default;
};

std::vector<RowRun> row_runs(const std::vector<int>& rows, int top) {
    std::vector<RowRun> runs;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (!runs.empty() && runs.back().source_row == rows[k])
            ++runs.back().count;
        else
            runs.push_back({rows[k], top + static_cast<int>(k), 1});
    }
    return runs;
}

// Whether the window is one block of the source: whole rows copied, one
// source row after another, as at equal sizes.
bool one_block(const RowGather& columns, const std::vector<RowRun>& runs, const Window& w) {
    if (columns.copy_from != 0 || w.sw != w.dw || w.left != 0 || w.right != w.dw - 1) return false;
    for (const RowRun& run : runs)
        if (run.count != 1 || run.source_row != runs[0].source_row + (run.first - runs[0].first))
            return false;
    return true;
}

RowGather last_columns;
std::vector<RowRun> last_runs;
bool last_one_block = false;

}  // namespace

int16_t vbuf_rescale_window(const uint8_t* source, uint8_t* destination, int16_t sw, int16_t sh,
                            int16_t dw, int16_t dh, int16_t left, int16_t right, int16_t top,
                            int16_t bottom) {
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1) return 0;
    left = std::max<int16_t>(left, 0);
    top = std::max<int16_t>(top, 0);
    right = std::min<int16_t>(right, static_cast<int16_t>(dw - 1));
    bottom = std::min<int16_t>(bottom, static_cast<int16_t>(dh - 1));
    if (left > right || top > bottom) return 0;
    // A caller scales cell after cell the same way: the plan of the last
    // call serves again.
    static Window last;
    const Window window{sw, sh, dw, dh, left, right, top, bottom};
    if (!(window == last)) {
        const bool columns_enlarge = dw >= sw;
        const bool rows_enlarge = dh >= sh;
        build_steps(column_steps, static_cast<uint16_t>(columns_enlarge ? sw : dw),
                    static_cast<uint16_t>(columns_enlarge ? dw : sw));
        build_steps(row_steps, static_cast<uint16_t>(rows_enlarge ? sh : dh),
                    static_cast<uint16_t>(rows_enlarge ? dh : sh));
        last_columns = plan_row_gather(source_indices(column_steps, sw, dw, left, right), sw,
                                       gather_loops_available());
        last_runs = row_runs(source_indices(row_steps, sh, dh, top, bottom), top);
        last_one_block = one_block(last_columns, last_runs, window);
        last = window;
    }
    if (last_one_block) {
        std::memcpy(destination + top * dw, source + last_runs[0].source_row * sw,
                    static_cast<size_t>((bottom - top + 1) * dw));
        return 0;
    }
    gather_window(source, sw, destination + left, dw, last_runs, last_columns);
    return 0;
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/loop_choice.h"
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
RowGather last_columns;
std::vector<int> last_rows;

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
    // A caller scales cell after cell the same way: the indices of the last
    // call serve again.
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
                                       !plain_loops_chosen());
        last_rows = source_indices(row_steps, sh, dh, top, bottom);
        last = window;
    }
    const size_t width = last_columns.columns.size();
    for (int y = top; y <= bottom; ++y) {
        const int row = last_rows[static_cast<size_t>(y - top)];
        uint8_t* d = destination + y * dw + left;
        // An enlarged row repeats the one above it: copied as a block.
        if (y > top && row == last_rows[static_cast<size_t>(y - top - 1)]) {
            std::memcpy(d, d - dw, width);
            continue;
        }
        gather_row(source + row * sw, d, last_columns);
    }
    return 0;
}

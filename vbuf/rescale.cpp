#include <cstring>

#include "graphics/loop_choice.h"
#include "vbuf/rescale_plain.h"
#include "vbuf/step_tables.h"
#include "vbuf/vbuf.h"

namespace {

struct Axes {
    int sw, sh, dw, dh;
    int column_count;  // steps of each axis: the larger of its two sizes
    int row_count;
};

// Takes count steps (at most 8) from the bits of one table byte, most
// significant first. Enlarging, each step is a destination column and a clear
// step takes the previous source column again; shrinking, each step is a
// source column, kept when its step is set.
template <bool columns_enlarge>
inline void take_steps(unsigned bits, int count, const uint8_t*& s, uint8_t*& d) {
    for (int i = 0; i < count; ++i, bits <<= 1) {
        const unsigned set = (bits >> 7) & 1;
        if constexpr (columns_enlarge) {
            s -= set ^ 1;
            *d++ = *s++;
        } else {
            if (set) *d++ = *s;
            ++s;
        }
    }
}

// One destination row from the source row at s, over the steps of
// column_steps.
template <bool columns_enlarge>
void produce_row(const uint8_t* s, uint8_t* d, int steps) {
    const uint8_t* bits = column_steps.data();
    for (int whole = steps / 8; whole > 0; --whole) take_steps<columns_enlarge>(*bits++, 8, s, d);
    take_steps<columns_enlarge>(*bits, steps % 8, s, d);
}

// The outer walk over the steps of row_steps. When the rows enlarge each step
// is a destination row, and a clear one repeats the row above as a block; when
// they shrink each step is a source row, skipped when its step is clear.
template <bool columns_enlarge>
void walk_rows(const uint8_t* s, uint8_t* d, const Axes& axes) {
    const bool rows_enlarge = axes.dh >= axes.sh;
    for (int row = 0; row < axes.row_count; ++row) {
        if (row_steps[row >> 3] & (0x80 >> (row & 7))) {
            produce_row<columns_enlarge>(s, d, axes.column_count);
            s += axes.sw;
            d += axes.dw;
        } else if (rows_enlarge) {
            std::memcpy(d, d - axes.dw, axes.dw);
            d += axes.dw;
        } else {
            s += axes.sw;
        }
    }
}

}  // namespace

void rescale_plain(const uint8_t* source, uint8_t* destination, int16_t sw, int16_t sh, int16_t dw,
                   int16_t dh) {
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1) return;
    // Equal sizes count as enlarging: every step set, the identity.
    const bool columns_enlarge = dw >= sw;
    const bool rows_enlarge = dh >= sh;
    const Axes axes{sw, sh, dw, dh, columns_enlarge ? dw : sw, rows_enlarge ? dh : sh};
    build_steps(column_steps, static_cast<uint16_t>(columns_enlarge ? sw : dw),
                static_cast<uint16_t>(axes.column_count));
    build_steps(row_steps, static_cast<uint16_t>(rows_enlarge ? sh : dh),
                static_cast<uint16_t>(axes.row_count));
    if (columns_enlarge)
        walk_rows<true>(source, destination, axes);
    else
        walk_rows<false>(source, destination, axes);
}

// The whole destination as one window: its rows gathered as the window's are.
int16_t vbuf_rescale(const uint8_t* source, uint8_t* destination, int16_t sw, int16_t sh,
                     int16_t dw, int16_t dh) {
    if (plain_loops_chosen()) {
        rescale_plain(source, destination, sw, sh, dw, dh);
        return 0;
    }
    return vbuf_rescale_window(source, destination, sw, sh, dw, dh, 0, static_cast<int16_t>(dw - 1),
                               0, static_cast<int16_t>(dh - 1));
}

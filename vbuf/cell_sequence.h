#pragma once
// The scaling tool's use of the two buffers for one glyph cell, written out
// for the tests and the benchmark: copy the cell out of the Page, blank it,
// rescale it into the scaled buffer and copy the scaled image's bottom-left
// window back in.

#include <algorithm>
#include <cstdint>

#include "gfx.h"
#include "vbuf.h"

// Handles as the tool registers them: the scaled buffer first.
inline constexpr int16_t scaled_handle = 0;
inline constexpr int16_t cell_handle = 1;

// (x, y) is the cell's bottom-left pixel on the Page.
inline void scale_cell(const uint8_t* cell_buffer, uint8_t* scaled_buffer, int16_t scaled_width,
                       int16_t scaled_height, int16_t x, int16_t y) {
    const int16_t right = static_cast<int16_t>(x + 63);
    const int16_t top = static_cast<int16_t>(y - 47);
    vbuf_select(cell_handle);
    vbuf_from_page(x, right, top, y, 0, 47);
    vbuf_release();
    gfx_select_color(0);
    gfx_fill_box(x, right, top, y);
    vbuf_select(scaled_handle);
    gfx_clear_page();
    vbuf_rescale(cell_buffer, scaled_buffer, 64, 48, scaled_width, scaled_height);
    vbuf_to_page(0, std::min<int16_t>(static_cast<int16_t>(scaled_width - 1), 63),
                 std::max<int16_t>(static_cast<int16_t>(scaled_height - 48), 0),
                 static_cast<int16_t>(scaled_height - 1), x, y);
}

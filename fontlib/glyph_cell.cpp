/*
 * Finds a drawn glyph's extent by reading its pixels back from the page, bottom row first.
 */
#include "glyph_cell.h"

#include "gfx.h"

namespace {
constexpr int16_t measured_columns = 63;
constexpr int16_t measured_rows = 47;
constexpr int16_t ink_colour = 15;
}  // namespace

CellInk measure_cell_ink(int16_t x, int16_t y) {
    CellInk ink;
    for (int16_t r = 0; r < measured_rows; ++r)
        for (int16_t k = 0; k < measured_columns; ++k)
            if (gfx_pixel_at(static_cast<int16_t>(x + k), static_cast<int16_t>(y - r)) ==
                ink_colour) {
                // Rows go upward, so the last inked one is the topmost.
                ink.top = r;
                if (k > ink.right) ink.right = k;
            }
    return ink;
}

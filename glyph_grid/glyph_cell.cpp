#include "glyph_grid/glyph_cell.h"

#include <bit>

#include "graphics/gfx.h"

namespace {
constexpr int16_t measured_rows = cell_height - 1;
constexpr int16_t row_bytes = cell_width / 8;  // 64 columns read; the last one is not measured
}  // namespace

void advance(Pen& pen) {
    pen.x = static_cast<int16_t>(pen.x + cell_width);
    if (pen.x >= pen.grid_left + cells_per_row * cell_width) {
        pen.x = pen.grid_left;
        pen.y = static_cast<int16_t>(pen.y + cell_height);
    }
}

// Each row is read with one colour-compare grab of the ink colour rather than
// 63 single-pixel reads; the colour and the cursor are put back afterwards,
// so that the page and the drawing state are as a pixel-by-pixel look leaves
// them.
CellInk measure_cell_ink(int16_t x, int16_t y) {
    const uint8_t colour = graphics_state.current_color;
    const int16_t cursor_x = graphics_state.cursor_x;
    const int16_t cursor_y = graphics_state.cursor_y;
    gfx_select_color(ink_colour);
    CellInk ink;
    uint8_t mask[row_bytes];
    for (int16_t r = 0; r < measured_rows; ++r) {
        gfx_cursor_to(x, static_cast<int16_t>(y - r));
        gfx_grab_mask(mask, row_bytes, 1);
        // Column k is bit 63 - k of the row read as one number, so the
        // lowest set bit is the rightmost ink; column 63 is left out.
        uint64_t columns = 0;
        for (uint8_t byte : mask) columns = columns << 8 | byte;
        columns &= ~uint64_t{1};
        if (columns == 0) continue;
        ink.top = r;
        const auto rightmost = static_cast<int16_t>(63 - std::countr_zero(columns));
        if (rightmost > ink.right) ink.right = rightmost;
    }
    gfx_select_color(colour);
    gfx_cursor_to(cursor_x, cursor_y);
    return ink;
}

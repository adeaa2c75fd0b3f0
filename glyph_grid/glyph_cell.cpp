#include "glyph_grid/glyph_cell.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "graphics/gfx.h"

namespace {
constexpr int16_t row_bytes = cell_width / 8;
}  // namespace

void advance(Pen& pen) {
    pen.x = static_cast<int16_t>(pen.x + cell_width);
    if (pen.x >= pen.grid_left + cells_per_row * cell_width) {
        pen.x = pen.grid_left;
        pen.y = static_cast<int16_t>(pen.y + cell_height);
    }
}

// All rows are read with one colour-compare grab of the ink colour rather
// than pixel by pixel; the colour and the cursor are put back afterwards, so
// that the page and the drawing state are as a pixel-by-pixel look leaves
// them.
CellRows grab_cell_rows(int16_t x, int16_t y) {
    const uint8_t colour = graphics_state.current_color;
    const int16_t cursor_x = graphics_state.cursor_x;
    const int16_t cursor_y = graphics_state.cursor_y;
    gfx_select_color(ink_colour);
    gfx_cursor_to(x, y);
    std::array<uint8_t, measured_rows * row_bytes> mask;
    gfx_grab_mask(mask.data(), row_bytes, measured_rows);
    gfx_select_color(colour);
    gfx_cursor_to(cursor_x, cursor_y);
    // Column k is bit 63 - k of the row read as one big-endian number.
    static_assert(row_bytes == sizeof(uint64_t) && std::endian::native == std::endian::little);
    CellRows cell;
    for (int r = 0; r < measured_rows; ++r) {
        uint64_t columns;
        std::memcpy(&columns, &mask[static_cast<size_t>(r * row_bytes)], sizeof columns);
        cell.rows[r] = __builtin_bswap64(columns);
    }
    return cell;
}

// The lowest set bit of a row is its rightmost ink; column 63 is left out.
CellInk cell_ink(const CellRows& cell) {
    CellInk ink;
    for (int16_t r = 0; r < measured_rows; ++r) {
        const uint64_t columns = cell.rows[r] & ~uint64_t{1};
        if (columns == 0) continue;
        ink.top = r;
        const auto rightmost = static_cast<int16_t>(63 - std::countr_zero(columns));
        if (rightmost > ink.right) ink.right = rightmost;
    }
    return ink;
}

CellInk measure_cell_ink(int16_t x, int16_t y) { return cell_ink(grab_cell_rows(x, y)); }

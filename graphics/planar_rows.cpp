#include "graphics/planar_rows.h"

#include <algorithm>
#include <cstddef>

#include "graphics/byte_rows.h"
#include "graphics/nibble_pixels.h"
#include "graphics/planar_page.h"

namespace {

// The top row of a box and the bytes from one row to the next, when every
// row of it is on the Page from min_x to max_x; a null top otherwise. Rows
// further down are never wider, so the bottom row decides for them all.
struct PlanarBox {
    uint8_t* top = nullptr;
    int pitch = 0;
};

PlanarBox planar_box(int min_x, int max_x, int min_y, int max_y) {
    if (min_x < 0 || min_y < 0 || min_x > max_x || min_y > max_y) return {};
    const PageRow bottom = planar_page_row(max_y);
    if (!bottom.pixels || max_x >= bottom.width) return {};
    const int pitch = graphics_state.bytes_per_line * 4;
    return {bottom.pixels - static_cast<ptrdiff_t>(max_y - min_y) * pitch, pitch};
}

}  // namespace

void planar_fill_box(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y) {
    if (min_x > max_x || min_y > max_y) return;  // reversed bounds fill nothing
    const PlanarBox box = planar_box(min_x, max_x, min_y, max_y);
    if (!box.top) return fill_box_rows<planar_page_row, NibblePixels>(min_x, max_x, min_y, max_y);
    const auto colour = static_cast<uint8_t>(graphics_state.current_color);
    uint8_t* row = box.top;
    for (int y = min_y; y <= max_y; ++y, row += box.pitch)
        NibblePixels::fill(row, min_x, max_x, colour);
}

void planar_grab_mask(uint8_t* buffer, int16_t bytes_per_row, int16_t rows) {
    const GraphicsState& state = graphics_state;
    const int x = state.cursor_x;
    const int bottom = state.cursor_y;
    const PlanarBox box = planar_box(x, x + 8 * bytes_per_row - 1, bottom - rows + 1, bottom);
    if (!box.top) return grab_mask_rows<planar_page_row, NibblePixels>(buffer, bytes_per_row, rows);
    match_nibble_rows(box.top + static_cast<ptrdiff_t>(rows - 1) * box.pitch, box.pitch, x,
                      static_cast<uint8_t>(state.current_color), buffer, bytes_per_row, rows);
}

void planar_stamp_mask(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows) {
    const GraphicsState& state = graphics_state;
    const int x = state.cursor_x;
    const int bottom = state.cursor_y;
    const PlanarBox box = planar_box(x, x + 8 * bytes_per_row - 1, bottom - rows + 1, bottom);
    if (!box.top)
        return stamp_mask_rows<planar_page_row, NibblePixels>(bitmap, bytes_per_row, rows);
    const auto colour = static_cast<uint8_t>(state.current_color);
    uint8_t* row = box.top + static_cast<ptrdiff_t>(rows - 1) * box.pitch;
    for (int r = 0; r < rows; ++r, bitmap += bytes_per_row, row -= box.pitch)
        for (int b = 0; b < bytes_per_row; ++b)
            if (bitmap[b]) NibblePixels::stamp_byte(row, x + 8 * b, bitmap[b], colour);
}

// A vertical line is one pixel a row down its column; any other goes to the
// shared walk, which draws the same pixels of a vertical one.
void planar_draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const int top = std::min(y0, y1);
    const int bottom = std::max(y0, y1);
    const PlanarBox box = x0 == x1 ? planar_box(x0, x0, top, bottom) : PlanarBox{};
    if (!box.top) return draw_line_rows<planar_page_row, NibblePixels>(x0, y0, x1, y1);
    const auto colour = static_cast<uint8_t>(graphics_state.current_color);
    uint8_t* row = box.top;
    for (int y = top; y <= bottom; ++y, row += box.pitch) NibblePixels::set(row, x0, colour);
}

// Block copies between a rectangle of the Page and the selected buffer.

#include <algorithm>
#include <cstring>

#include "graphics/graphics_state.h"
#include "graphics/mode_bodies.h"
#include "graphics/nibble_pixels.h"
#include "pc/adapter.h"
#include "vbuf/vbuf.h"

namespace {

struct Surface {
    uint8_t* bytes = nullptr;  // row y starts at bytes[y * pitch]
    int pitch = 0;             // in bytes
    int width = 0;
    int height = 0;
};

// The Page as the mode saved on selection describes it, cut to the display
// memory that lies behind it; empty unless that mode is a planar one.
Surface page_surface() {
    const GraphicsState& state = graphics_state;
    if (family_of(state.page_save.mode_index) != ModeFamily::planar) return {};
    const int pitch = state.bytes_per_line * 8;
    if (pitch == 0) return {};
    const int memory_rows = static_cast<int>(vga_planar_pixels_left(state.page_origin) / pitch);
    return {vga_planar_pixels(state.page_origin), pitch / 2,
            std::min<int>(state.page_save.page_width, pitch),
            std::min<int>(state.page_save.page_height, memory_rows)};
}

Surface buffer_surface() {
    const GraphicsState& state = graphics_state;
    return {state.buffer_address, state.buffer_row_bytes, state.geometry.page_width,
            state.geometry.page_height};
}

// One row's copy: count pixels from column from_x of one row to column to_x
// of the other.
using RowCopy = void (*)(const uint8_t* from, int from_x, uint8_t* to, int to_x, int count);

// A Page row (two pixels a byte) into a buffer row (one a byte).
void page_row_to_buffer(const uint8_t* from, int from_x, uint8_t* to, int to_x, int count) {
    unpack_nibbles(from, from_x, to + to_x, count);
}

// A buffer row into a Page row: each byte keeps its low 4 bits, all of a
// buffer byte that counts on the Page.
void buffer_row_to_page(const uint8_t* from, int from_x, uint8_t* to, int to_x, int count) {
    pack_nibbles(from + from_x, to, to_x, count);
}

// Copies the rectangle minx..maxx, miny..maxy of from so that its bottom-left
// pixel lands on (newx, newy) of to, leaving out every pixel that falls
// outside either surface.
void copy_rectangle(const Surface& from, const Surface& to, RowCopy copy_row, int minx, int maxx,
                    int miny, int maxy, int newx, int newy) {
    const int shift_x = newx - minx;
    const int shift_y = newy - maxy;
    const int left = std::max({minx, 0, -shift_x});
    const int right = std::min({maxx, from.width - 1, to.width - 1 - shift_x});
    const int top = std::max({miny, 0, -shift_y});
    const int bottom = std::min({maxy, from.height - 1, to.height - 1 - shift_y});
    if (left > right || top > bottom) return;

    const int cols = right - left + 1;
    const uint8_t* s = from.bytes + top * from.pitch;
    uint8_t* d = to.bytes + (top + shift_y) * to.pitch;
    for (int row = top; row <= bottom; ++row, s += from.pitch, d += to.pitch)
        copy_row(s, left, d, left + shift_x, cols);
}

}  // namespace

int16_t vbuf_from_page(int16_t minx, int16_t maxx, int16_t miny, int16_t maxy, int16_t newx,
                       int16_t newy) {
    if (graphics_state.selected_buffer >= 0)
        copy_rectangle(page_surface(), buffer_surface(), page_row_to_buffer, minx, maxx, miny, maxy,
                       newx, newy);
    return 0;
}

int16_t vbuf_to_page(int16_t minx, int16_t maxx, int16_t miny, int16_t maxy, int16_t newx,
                     int16_t newy) {
    if (graphics_state.selected_buffer >= 0)
        copy_rectangle(buffer_surface(), page_surface(), buffer_row_to_page, minx, maxx, miny, maxy,
                       newx, newy);
    return 0;
}

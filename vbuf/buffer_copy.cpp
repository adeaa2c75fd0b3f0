// Block copies between a rectangle of the Page and the selected buffer.

#include <algorithm>
#include <cstring>

#include "graphics/graphics_state.h"
#include "graphics/low_bits.h"
#include "graphics/mode_bodies.h"
#include "pc/adapter.h"
#include "vbuf/vbuf.h"

namespace {

struct Surface {
    uint8_t* pixels = nullptr;  // pixel (x, y) is pixels[y * pitch + x]
    int pitch = 0;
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
    return {vga_planar_pixels(state.page_origin), pitch,
            std::min<int>(state.page_save.page_width, pitch),
            std::min<int>(state.page_save.page_height, memory_rows)};
}

Surface buffer_surface() {
    const GraphicsState& state = graphics_state;
    return {state.buffer_address, state.buffer_row_bytes, state.geometry.page_width,
            state.geometry.page_height};
}

// Copies the rectangle minx..maxx, miny..maxy of from so that its bottom-left
// pixel lands on (newx, newy) of to, leaving out every pixel that falls
// outside either surface. Each byte keeps its low 4 bits: all a Page pixel
// holds, and all of a buffer byte that counts on the Page.
void copy_rectangle(const Surface& from, const Surface& to, int minx, int maxx, int miny, int maxy,
                    int newx, int newy) {
    const int shift_x = newx - minx;
    const int shift_y = newy - maxy;
    const int left = std::max({minx, 0, -shift_x});
    const int right = std::min({maxx, from.width - 1, to.width - 1 - shift_x});
    const int top = std::max({miny, 0, -shift_y});
    const int bottom = std::min({maxy, from.height - 1, to.height - 1 - shift_y});
    if (left > right || top > bottom) return;

    const int cols = right - left + 1;
    const int rows = bottom - top + 1;
    const uint8_t* s = from.pixels + top * from.pitch + left;
    uint8_t* d = to.pixels + (top + shift_y) * to.pitch + left + shift_x;
    for (int row = 0; row < rows; ++row, s += from.pitch, d += to.pitch)
        copy_low_bits(s, d, static_cast<size_t>(cols));
}

}  // namespace

int16_t vbuf_from_page(int16_t minx, int16_t maxx, int16_t miny, int16_t maxy, int16_t newx,
                       int16_t newy) {
    if (graphics_state.selected_buffer >= 0)
        copy_rectangle(page_surface(), buffer_surface(), minx, maxx, miny, maxy, newx, newy);
    return 0;
}

int16_t vbuf_to_page(int16_t minx, int16_t maxx, int16_t miny, int16_t maxy, int16_t newx,
                     int16_t newy) {
    if (graphics_state.selected_buffer >= 0)
        copy_rectangle(buffer_surface(), page_surface(), minx, maxx, miny, maxy, newx, newy);
    return 0;
}

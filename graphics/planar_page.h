#pragma once
// Where the pixels of the active planar page lie in the model's display memory.

#include <algorithm>
#include <cstdint>

#include "graphics/graphics_state.h"
#include "pc/adapter.h"

// One row of the Page: its pixels, one colour index each, left to right, and
// how many of them there are. Rows outside the Page have none, and a row is
// cut where the page or the plane ends, so no access strays outside.
struct PageRow {
    uint8_t* pixels = nullptr;
    int width = 0;
};

// Within a plane, pixel x of a row is bit 7 - x mod 8 of byte x / 8, which
// the model keeps at pixel index 8 x (x / 8) + x mod 8 = x: a row of the
// Page is one run of bytes_per_line x 8 colour indices. Every pixel read and
// written passes here, so it is kept inline.
inline PageRow planar_page_row(int y) {
    const GraphicsState& state = graphics_state;
    if (y < 0 || y >= state.page_height) return {};
    uint32_t memory =
        std::min(vga_planar_pixels_left(state.page_origin), uint32_t{state.page_bytes} * 8);
    uint32_t start = static_cast<uint32_t>(y) * state.bytes_per_line * 8;
    if (start >= memory) return {};
    uint32_t width = std::min<uint32_t>(state.page_width, memory - start);
    return {vga_planar_pixels(state.page_origin) + start, static_cast<int>(width)};
}

// Pixel (x, y) of the Page, or null when it lies outside: the same bounds as
// its row's, without building the row.
inline uint8_t* planar_page_pixel(int x, int y) {
    const GraphicsState& state = graphics_state;
    if (x < 0 || y < 0 || x >= state.page_width || y >= state.page_height) return nullptr;
    uint32_t index = static_cast<uint32_t>(y) * state.bytes_per_line * 8 + static_cast<uint32_t>(x);
    uint32_t memory =
        std::min(vga_planar_pixels_left(state.page_origin), uint32_t{state.page_bytes} * 8);
    return index < memory ? vga_planar_pixels(state.page_origin) + index : nullptr;
}

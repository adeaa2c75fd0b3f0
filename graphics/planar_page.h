#pragma once
// Where the pixels of the active planar page lie in the model's display memory.

#include <algorithm>
#include <cstdint>

#include "graphics/byte_rows.h"
#include "graphics/graphics_state.h"
#include "pc/adapter.h"

// Rows of the Page: rows outside the Page have no pixels, and a row is cut
// where the page or the plane ends, so no access strays outside.

// Within a plane, pixel x of a row is bit 7 - x mod 8 of byte x / 8, which
// the model keeps at pixel index 8 x (x / 8) + x mod 8 = x: a row of the
// Page is one run of bytes_per_line x 8 colour indices, two a byte
// (NibblePixels), from a whole byte. Every pixel read and written passes
// here, so it is kept inline.
inline PageRow planar_page_row(int y) {
    const GraphicsState& state = graphics_state;
    if (y < 0 || y >= state.geometry.page_height) return {};
    uint32_t memory =
        std::min(vga_planar_pixels_left(state.page_origin), uint32_t{state.page_bytes} * 8);
    uint32_t start = static_cast<uint32_t>(y) * state.bytes_per_line * 8;
    if (start >= memory) return {};
    uint32_t width = std::min<uint32_t>(state.geometry.page_width, memory - start);
    return {vga_planar_pixels(state.page_origin) + start / 2, static_cast<int>(width)};
}

#pragma once
// The pixels of the simulated page, for tests that look at them directly.

#include <cstdint>

#include "graphics/graphics_state.h"
#include "pc/adapter.h"

// Pixel (x, y) of the Page, found through bytes_per_line as the adapter's
// planes lay it out.
inline uint8_t& page_pixel(int x, int y) {
    return vga_planar_pixels(
        graphics_state.page_origin)[(y * graphics_state.bytes_per_line + x / 8) * 8 + x % 8];
}

// Fills the whole of planar memory, the Page and the undisplayed rest, with
// colours that differ from their neighbours in no regular way.
inline void paint_planar_memory(uint32_t seed) {
    for (uint8_t& pixel : display_memory.planar) {
        seed = seed * 1664525u + 1013904223u;
        pixel = static_cast<uint8_t>(seed >> 28);
    }
}

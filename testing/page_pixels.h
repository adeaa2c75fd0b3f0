#pragma once
// The pixels of the simulated page, for tests that look at them directly.

#include <cstdint>

#include "graphics/graphics_state.h"
#include "pc/adapter.h"
#include "testing/planar_pixel.h"

// Pixel (x, y) of the Page, found through bytes_per_line as the adapter's
// planes lay it out.
inline PlanarPixelRef page_pixel(int x, int y) {
    const uint32_t origin =
        vga_window_offset(graphics_state.page_origin, planar_segment, plane_bytes) * 8;
    return planar_at(
        origin + static_cast<uint32_t>((y * graphics_state.bytes_per_line + x / 8) * 8 + x % 8));
}

// Fills the whole of planar memory, the Page and the undisplayed rest, with
// colours that differ from their neighbours in no regular way.
inline void paint_planar_memory(uint32_t seed) {
    for (uint32_t p = 0; p < plane_pixels; ++p) {
        seed = seed * 1664525u + 1013904223u;
        set_planar_pixel(p, static_cast<uint8_t>(seed >> 28));
    }
}

#pragma once
// A fresh simulated PC in mode 18 with an empty buffer table, for the tests
// of buffers and their copies.

#include <gtest/gtest.h>

#include <cstdint>

#include "pc/adapter.h"
#include "vbuf/buffer_table.h"
#include "graphics/gfx.h"
#include "pc/machine.h"

class PageFixture : public testing::Test {
protected:
    void SetUp() override {
        pc_reset();
        gfx_reset_state();
        vbuf_reset_table();
        gfx_enter_mode(18);
    }
};

// Pixel (x, y) of the Page, addressed the way the planes lay it out.
inline uint8_t& page_pixel(int x, int y) {
    return vga_planar_pixels(
        graphics_state.page_origin)[(y * graphics_state.bytes_per_line + x / 8) * 8 + x % 8];
}

// Fills the whole of planar memory, the Page and the undisplayed rest, with
// colours that differ from their neighbours in no regular way.
inline void paint_planar_memory(uint32_t seed) {
    for (uint8_t& pixel : adapter.planar) {
        seed = seed * 1664525u + 1013904223u;
        pixel = static_cast<uint8_t>(seed >> 28);
    }
}

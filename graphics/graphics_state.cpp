/*
 * Holds the one drawing state and its two tables, reset together.
 */
#include "graphics/graphics_state.h"

GraphicsState graphics_state;
std::array<uint16_t, 64> page_origins{};
std::array<uint8_t, 256> colour_masks{};

void gfx_reset_state() {
    graphics_state = GraphicsState{};
    page_origins.fill(0);
    colour_masks.fill(0);
}

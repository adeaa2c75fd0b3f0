/*
 * Selects the drawing colour and zeroes the active page in the 16-colour planar modes, both
 * through graphics_state.
 */
#include "graphics/planar_draw.h"

#include <algorithm>

#include "graphics/graphics_state.h"
#include "pc/adapter.h"

void planar_select_color(int16_t colour) {
    graphics_state.current_color = colour_masks[static_cast<uint8_t>(colour)] & 0x0F;
}

void planar_clear_page() {
    // Page 1 of mode 18 passes the plane's end, so the shorter length counts.
    uint32_t pixels = std::min(vga_planar_pixels_left(graphics_state.page_origin),
                               uint32_t{graphics_state.page_bytes} * 8);
    std::fill_n(vga_planar_pixels(graphics_state.page_origin), pixels / 2, uint8_t{0});
}

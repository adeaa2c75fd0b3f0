#include "graphics/text_page.h"

#include <algorithm>

#include "graphics/graphics_state.h"
#include "pc/adapter.h"

// In text modes the colour is an attribute byte, taken as it is.
void text_select_color(int16_t colour) {
    graphics_state.current_color = static_cast<uint8_t>(colour);
}

// Every cell of the active page becomes a blank on attribute 07h; the BIOS
// cursor stays where it is.
void text_clear_page() {
    uint32_t bytes = std::min(vga_text_bytes_left(graphics_state.page_origin),
                              uint32_t{graphics_state.page_bytes});
    uint8_t* cell = vga_text_cells(graphics_state.page_origin);
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
        cell[i] = 0x20;
        cell[i + 1] = 0x07;
    }
}

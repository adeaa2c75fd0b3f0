#include "graphics/buffer_page.h"

#include <cstring>

#include "graphics/graphics_state.h"

void buffer_select_color(int16_t colour) {
    graphics_state.current_color = static_cast<uint8_t>(colour);
}

// Clearing a selected buffer is one fill of all its bytes; the Page, the
// clip rectangle and the colour play no part.
void buffer_clear_page() {
    if (graphics_state.buffer_address)
        std::memset(graphics_state.buffer_address, 0, graphics_state.buffer_size);
}

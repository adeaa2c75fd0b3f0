#include <cstring>

#include "graphics/mode_bodies.h"

namespace {

// Clearing a selected buffer is one fill of all its bytes; the Page, the
// clip rectangle and the colour play no part.
void buffer_clear_page() {
    if (graphics_state.buffer_address)
        std::memset(graphics_state.buffer_address, 0, graphics_state.buffer_size);
}

}  // namespace

const ModeBodies buffer_bodies = {
    .select_color = nullptr,
    .fill_box = nullptr,
    .clear_page = buffer_clear_page,
    .draw_line = nullptr,
    .pixel_at = nullptr,
    .grab_mask = nullptr,
    .stamp_mask = nullptr,
    .print_rom = nullptr,
    .widen_page = nullptr,
    .scroll_view = nullptr,
};

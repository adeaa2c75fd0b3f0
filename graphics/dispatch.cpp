// The public drawing and readback operations: each runs the body of the
// current mode family, and does nothing where the family has none.

#include "graphics/gfx.h"
#include "graphics/mode_bodies.h"
#include "pc/screen.h"

int16_t gfx_select_color(int16_t colour) {
    if (auto body = current_body(&ModeBodies::select_color)) body(colour);
    return 0;
}

int16_t gfx_cursor_to(int16_t x, int16_t y) {
    graphics_state.cursor_x = x;
    graphics_state.cursor_y = y;
    return 0;
}

int16_t gfx_fill_box(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y) {
    if (auto body = current_body(&ModeBodies::fill_box)) body(min_x, max_x, min_y, max_y);
    return 0;
}

int16_t gfx_clear_page() {
    auto body = current_body(&ModeBodies::clear_page);
    if (!body) return 0;
    // A snapshot taken now still shows what was drawn before it vanishes.
    if (graphics_state.selected_buffer < 0) pc_show_screen(ScreenEvent::page_clear);
    body();
    return 0;
}

int16_t gfx_pixel_at(int16_t x, int16_t y) {
    auto body = current_body(&ModeBodies::pixel_at);
    return body ? body(x, y) : 0;
}

int16_t gfx_grab_mask(uint8_t* buffer, int16_t bytes_per_row, int16_t rows) {
    if (bytes_per_row < 1 || rows < 1) return 0;
    if (auto body = current_body(&ModeBodies::grab_mask)) body(buffer, bytes_per_row, rows);
    return 0;
}

int16_t gfx_stamp_mask(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows) {
    if (bytes_per_row < 1 || rows < 1) return 0;
    if (auto body = current_body(&ModeBodies::stamp_mask)) body(bitmap, bytes_per_row, rows);
    return 0;
}

int16_t gfx_widen_page(int16_t width, int16_t height) {
    if (auto body = current_body(&ModeBodies::widen_page)) body(width, height);
    return 0;
}

int16_t gfx_scroll_view(int16_t x, int16_t y) {
    if (auto body = current_body(&ModeBodies::scroll_view)) body(x, y);
    return 0;
}

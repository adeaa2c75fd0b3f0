/*
 * Shows one short text at the page's lower right, filling its box first so nothing of the text
 * before it remains.
 */
#include "vtzoom/status_box.h"

#include <cstring>

#include "graphics/gfx.h"

namespace {

constexpr int16_t last_page_column = 639;
constexpr int16_t box_colour = 15;
constexpr int16_t status_colour = 9;
constexpr int16_t status_row = 29;
// With 8 x 16 characters the text starts at pixel (504, 464), leaving 17 columns up to the page's
// edge.
constexpr int16_t status_column = 63;

}  // namespace

void show_status(const char* text) {
    gfx_select_color(box_colour);
    gfx_fill_box(496, last_page_column, 464, 479);
    gfx_select_color(status_colour);
    gfx_text_cursor(status_row, status_column);
    gfx_print_rom(reinterpret_cast<const uint8_t*>(text), static_cast<int16_t>(std::strlen(text)));
}

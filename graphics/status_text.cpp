// Status text in the adapter's character font, placed on the text grid.

#include "graphics/status_text.h"

#include "graphics/gfx.h"
#include "graphics/mode_bodies.h"
#include "pc/bios.h"

namespace {

// The BIOS keeps one cursor word per display page: column in the low byte,
// row in the high byte.
uint16_t cursor_word_address(uint8_t page) {
    return static_cast<uint16_t>(bda_cursors + 2 * (page & 7));
}

struct TextPosition {
    uint8_t row;
    uint8_t column;
};

TextPosition active_cursor() {
    uint16_t word = bda_read16(cursor_word_address(graphics_state.active_page));
    return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
}

void store_active_cursor(int row, int column) {
    bda_write16(cursor_word_address(graphics_state.active_page),
                static_cast<uint16_t>((row & 0xFF) << 8 | (column & 0xFF)));
}

// Pixels per text cell along one axis; a surface narrower than one cell
// (a tiny virtual buffer) has none.
int16_t cell_step(uint16_t pixels, uint16_t cells, int16_t position) {
    if (graphics_state.geometry.bits_per_pixel == 0) return position;
    if (cells == 0) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(pixels / cells) *
                                static_cast<uint16_t>(position));
}

}  // namespace

int16_t gfx_text_cursor(int16_t row, int16_t column) {
    bios_set_cursor(graphics_state.active_page, static_cast<uint8_t>(row),
                    static_cast<uint8_t>(column));
    store_active_cursor(row, column);
    return 0;
}

int16_t gfx_column_to_x(int16_t column) {
    return cell_step(graphics_state.geometry.page_width, graphics_state.geometry.text_columns,
                     column);
}

int16_t gfx_row_to_y(int16_t row) {
    return cell_step(graphics_state.geometry.page_height, graphics_state.geometry.text_rows, row);
}

int16_t gfx_print_rom(const uint8_t* text, int16_t count) {
    if (count <= 0) return 0;
    if (auto body = current_body(&ModeBodies::print_rom)) body(text, count);
    return 0;
}

// Text modes: character and attribute straight into the cells, then the
// BIOS cursor past the text.
void text_print_rom(const uint8_t* text, int16_t count) {
    TextPosition at = active_cursor();
    uint16_t columns = graphics_state.geometry.text_columns;
    uint8_t* cells = vga_text_cells(graphics_state.page_origin);
    uint32_t cell_room = vga_text_bytes_left(graphics_state.page_origin) / 2;
    uint32_t first = uint32_t{at.row} * columns + at.column;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count) && first + i < cell_room; ++i) {
        cells[(first + i) * 2] = text[i];
        cells[(first + i) * 2 + 1] = graphics_state.current_color;
    }
    int end = at.column + count;
    bios_set_cursor(graphics_state.active_page, static_cast<uint8_t>(at.row + end / columns),
                    static_cast<uint8_t>(end % columns));
}

void stamped_print_rom(const uint8_t* text, int16_t count) {
    int16_t saved_x = graphics_state.cursor_x;
    int16_t saved_y = graphics_state.cursor_y;
    TextPosition at = active_cursor();
    int row = at.row;
    int column = at.column;
    graphics_state.cursor_x = gfx_column_to_x(static_cast<int16_t>(column));
    graphics_state.cursor_y = static_cast<int16_t>(gfx_row_to_y(static_cast<int16_t>(row + 1)) - 1);

    // The work buffer holds one character; the modes entered set at most 16 rows.
    uint8_t work[16];
    uint16_t height = bda_read16(bda_char_height);
    if (height > sizeof work) height = sizeof work;
    const uint8_t* font = graphics_state.graphics_font;

    for (int16_t i = 0; i < count; ++i) {
        const uint8_t* rows = font + text[i] * height;
        for (uint16_t k = 0; k < height; ++k) work[k] = rows[height - 1 - k];
        gfx_stamp_mask(work, 1, static_cast<int16_t>(height));

        graphics_state.cursor_x = static_cast<int16_t>(graphics_state.cursor_x + 8);
        ++column;
        if (column >= graphics_state.geometry.text_columns) {
            graphics_state.cursor_x = 0;
            graphics_state.cursor_y = static_cast<int16_t>(graphics_state.cursor_y + height);
            ++row;
            column = 0;
        }
        store_active_cursor(row, column);
    }
    graphics_state.cursor_x = saved_x;
    graphics_state.cursor_y = saved_y;
}

#include "vtb2vtm/grid_passes.h"

#include <array>
#include <cstddef>

#include "fontlib/font.h"
#include "glyph_grid/glyph_cell.h"
#include "graphics/gfx.h"
#include "vtb2vtm/converter_state.h"

namespace {

constexpr int16_t grid_colour = 9;
constexpr int16_t status_colour = 9;
constexpr int16_t box_colour = 15;

// The visible part of the page holds ten cells to a row; columns 0..63 are
// off the screen and only ever reached by extraction windows.
constexpr int16_t cells_left = 64;
constexpr int16_t cells_right = 703;
constexpr int16_t page_bottom = 479;
// A cell's interior: 63 x 47 pixels left of and above its grid lines.
constexpr int16_t interior_width = cell_width - 1;
constexpr int16_t interior_height = cell_height - 1;
// Bottom interior row of the first cell row.
constexpr int16_t first_bottom_row = interior_height - 1;

constexpr char status_text[] = "conversion in progress";
constexpr int16_t status_row = 29;
constexpr int16_t status_column = 65;

// The pen stands at the left column and the bottom interior row of a cell.
Pen first_pen() { return first_cell(cells_left, first_bottom_row); }

void draw_grid() {
    gfx_select_color(grid_colour);
    for (int16_t x = cells_left + interior_width; x <= cells_right; x += cell_width) {
        gfx_cursor_to(x, 0);
        gfx_line_to(x, page_bottom);
    }
    for (int16_t y = interior_height; y <= page_bottom; y += cell_height) {
        gfx_cursor_to(cells_left, y);
        gfx_line_to(cells_right, y);
    }
}

// Each glyph is drawn with its baseline where its bottom image row lands on
// the cell's bottom interior row.
void draw_glyphs(int16_t first, int16_t last) {
    gfx_select_color(ink_colour);
    Pen pen = first_pen();
    pen.y = static_cast<int16_t>(pen.y - font_baseline_drop());
    for (int16_t c = first; c <= last; ++c, advance(pen)) {
        if (c == escape_code) continue;
        const uint8_t code = static_cast<uint8_t>(c);
        gfx_cursor_to(pen.x, pen.y);
        font_render(&code, 1);
    }
}

// The status box lies in the bottom cell row, right of every cell a block
// of 96 or 64 codes uses.
void show_status() {
    gfx_select_color(box_colour);
    gfx_fill_box(512, cells_right, 464, page_bottom);
    gfx_select_color(status_colour);
    gfx_text_cursor(status_row, status_column);
    gfx_print_rom(reinterpret_cast<const uint8_t*>(status_text), sizeof status_text - 1);
}

// Width is the rightmost ink column + 1 and height the topmost ink row,
// counted up from the cell's bottom interior row, + 1.
void measure_cell(const Pen& pen, StoredGlyph& glyph) {
    const CellInk ink = measure_cell_ink(pen.x, pen.y);
    glyph.width = static_cast<int16_t>(ink.right + 1);
    glyph.height = static_cast<int16_t>(ink.top + 1);
}

// The bits of a window row starting at page column left that lie inside the
// interior of the cell at cell_x; a wide window would otherwise pick up the
// ink of the neighbour cell's glyph.
void interior_mask(int16_t left, int16_t cell_x, uint8_t* mask) {
    for (int16_t i = 0; i < converter.row_bytes * 8; ++i) {
        const int column = left + i;
        if (column >= cell_x && column < cell_x + interior_width)
            mask[i / 8] = static_cast<uint8_t>(mask[i / 8] | (0x80 >> (i % 8)));
    }
}

// Grabs the glyph's rows from its top ink row down to the cell's bottom row,
// with the window moved left by half the spare width so the glyph sits
// centred in max_width columns (the odd spare column on the right). One
// grab from the bottom row up, stored top row first; the cursor ends where a
// grab of each row from the top leaves it.
void extract_cell(const Pen& pen, uint8_t code) {
    const StoredGlyph& glyph = glyph_store.glyphs[code];
    const int16_t left = static_cast<int16_t>(pen.x - (converter.max_width - glyph.width) / 2);
    uint8_t mask[8] = {};
    interior_mask(left, pen.x, mask);
    const int row_bytes = converter.row_bytes;
    std::array<uint8_t, measured_rows * 8> grabbed;
    gfx_cursor_to(left, pen.y);
    gfx_grab_mask(grabbed.data(), converter.row_bytes, glyph.height);
    uint8_t* row = glyph_store_room(glyph_store, code, row_bytes * glyph.height);
    for (int r = glyph.height - 1; r >= 0; --r, row += row_bytes)
        for (int b = 0; b < row_bytes; ++b)
            row[b] = grabbed[static_cast<size_t>(r * row_bytes + b)] & mask[b];
}

}  // namespace

void grid_measure_pass(int16_t first, int16_t last) {
    gfx_clear_page();
    draw_grid();
    draw_glyphs(first, last);
    show_status();
    Pen pen = first_pen();
    for (int16_t c = first; c <= last; ++c, advance(pen))
        measure_cell(pen, glyph_store.glyphs[static_cast<uint8_t>(c)]);
}

void centred_extract_pass(int16_t first, int16_t last) {
    gfx_select_color(ink_colour);
    Pen pen = first_pen();
    for (int16_t c = first; c <= last; ++c, advance(pen))
        extract_cell(pen, static_cast<uint8_t>(c));
}

#include "vtzoom/measure_extract.h"

#include "glyph_grid/glyph_cell.h"
#include "graphics/gfx.h"
#include "vtzoom/status_box.h"
#include "vtzoom/zoom_state.h"

namespace {

// Widths stay within the cell, so that a bitmap's rows fit its record.
constexpr int16_t widest_glyph = cell_width;

// Width is the rightmost ink column + kerning, height the topmost ink row
// counted up from the pen's row 46, + 1. Neither the measurement nor the
// extraction looks at a cell's last row.
void measure_cell(const CellInk& ink, StoredGlyph& glyph) {
    const int16_t width = static_cast<int16_t>(ink.right + zoom.kerning);
    glyph.width = width < widest_glyph ? width : widest_glyph;
    glyph.height = static_cast<int16_t>(ink.top + 1);
    if (glyph.width > zoom.max_width) zoom.max_width = glyph.width;
    if (glyph.height > zoom.max_height) zoom.max_height = glyph.height;
}

// Rows from the topmost ink row down to the pen's row, each from the cell's
// first column and (width + 7) / 8 bytes long: the kerning columns come out
// as zero bits. The cursor ends where a row-by-row grab leaves it.
void extract_cell(const Pen& pen, const CellRows& cell, uint8_t code) {
    const StoredGlyph& glyph = glyph_store.glyphs[code];
    const int stride = (glyph.width + 7) / 8;
    uint8_t* row = glyph_store_room(glyph_store, code, stride * glyph.height);
    for (int h = glyph.height; h > 0; --h, row += stride) {
        const uint64_t columns = cell.rows[static_cast<size_t>(h - 1)];
        for (int b = 0; b < stride; ++b) row[b] = static_cast<uint8_t>(columns >> (56 - 8 * b));
    }
    gfx_cursor_to(pen.x, pen.y);
}

}  // namespace

// Each cell is read from the page once, then measured and extracted.
void measure_extract_pass(int16_t first, int16_t last) {
    show_status("Please wait...");
    gfx_select_color(ink_colour);
    Pen pen = first_cell(0, cell_height - 2);
    for (int16_t c = first; c <= last; ++c, advance(pen)) {
        const CellRows cell = grab_cell_rows(pen.x, pen.y);
        const auto code = static_cast<uint8_t>(c);
        measure_cell(cell_ink(cell), glyph_store.glyphs[code]);
        extract_cell(pen, cell, code);
    }
}

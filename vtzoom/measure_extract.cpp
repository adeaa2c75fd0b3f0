#include "vtzoom/measure_extract.h"

#include <cstring>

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
void measure_cell(const Pen& pen, GlyphRecord& record) {
    const CellInk ink = measure_cell_ink(pen.x, pen.y);
    const int16_t width = static_cast<int16_t>(ink.right + zoom.kerning);
    record.width = width < widest_glyph ? width : widest_glyph;
    record.height = static_cast<int16_t>(ink.top + 1);
    if (record.width > zoom.max_width) zoom.max_width = record.width;
    if (record.height > zoom.max_height) zoom.max_height = record.height;
}

// Rows from the topmost ink row down to the pen's row, each from the cell's
// first column and (width + 7) / 8 bytes long: the kerning columns come out
// as zero bits.
void extract_cell(const Pen& pen, GlyphRecord& record) {
    std::memset(record.bitmap, 0, sizeof record.bitmap);
    const int16_t stride = static_cast<int16_t>(static_cast<uint16_t>(record.width + 7) >> 3);
    uint8_t* row = record.bitmap;
    for (int16_t h = record.height; h > 0; --h, row += stride) {
        gfx_cursor_to(pen.x, static_cast<int16_t>(pen.y - h + 1));
        gfx_grab_mask(row, stride, 1);
    }
}

}  // namespace

void measure_extract_pass(int16_t first, int16_t last) {
    show_status("Please wait...");
    const Pen start = first_cell(0, cell_height - 2);
    Pen pen = start;
    for (int16_t c = first; c <= last; ++c, advance(pen)) measure_cell(pen, glyph_table[c]);
    gfx_select_color(ink_colour);
    pen = start;
    for (int16_t c = first; c <= last; ++c, advance(pen)) extract_cell(pen, glyph_table[c]);
}

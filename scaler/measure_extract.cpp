#include "measure_extract.h"

#include <cstring>

#include "cell_grid.h"
#include "gfx.h"
#include "zoom_state.h"

namespace {

// Neither the measurement nor the extraction looks at a cell's last row;
// the measurement also leaves out its last column.
constexpr int16_t measured_rows = cell_height - 1;
constexpr int16_t measured_columns = cell_width - 1;
// Widths stay within the cell, so that a bitmap's rows fit its record.
constexpr int16_t widest_glyph = cell_width;

// Width is the rightmost ink column + kerning, height the topmost ink row
// counted up from the pen's row 46, + 1.
void measure_cell(const Pen& pen, GlyphRecord& record) {
    int16_t top = 0;
    int16_t right = 0;
    for (int16_t r = 0; r < measured_rows; ++r)
        for (int16_t k = 0; k < measured_columns; ++k)
            if (gfx_pixel_at(static_cast<int16_t>(pen.x + k), static_cast<int16_t>(pen.y - r)) ==
                ink_colour) {
                top = r;
                if (k > right) right = k;
            }
    const int16_t width = static_cast<int16_t>(right + zoom.kerning);
    record.width = width < widest_glyph ? width : widest_glyph;
    record.height = static_cast<int16_t>(top + 1);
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
    const Pen start{0, cell_height - 2};
    Pen pen = start;
    for (int16_t c = first; c <= last; ++c, advance(pen)) measure_cell(pen, glyph_table[c]);
    gfx_select_color(ink_colour);
    pen = start;
    for (int16_t c = first; c <= last; ++c, advance(pen)) extract_cell(pen, glyph_table[c]);
}

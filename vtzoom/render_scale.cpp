#include "vtzoom/render_scale.h"

#include <cstring>

#include "fontlib/font.h"
#include "glyph_grid/glyph_cell.h"
#include "graphics/gfx.h"
#include "vbuf/vbuf.h"
#include "vtzoom/status_box.h"
#include "vtzoom/zoom_state.h"

namespace {

// A shrunken image sits one row up, on the cell's row 46, so that its bottom
// row is measured and extracted like the rest of it: the measurement never
// reads the cell's last row.
CopyBack copy_back_window() {
    CopyBack window;
    window.right = zoom.scaled_width < cell_width ? static_cast<int16_t>(zoom.scaled_width - 1)
                                                  : static_cast<int16_t>(cell_width - 1);
    window.top = zoom.scaled_height < cell_height
                     ? int16_t{0}
                     : static_cast<int16_t>(zoom.scaled_height - cell_height);
    window.lift = zoom.scaled_height < cell_height ? int16_t{1} : int16_t{0};
    return window;
}

ClippedPart clipped_part(const CopyBack& window) {
    ClippedPart part;
    if (zoom.scaled_width > cell_width)
        part.first_column = vbuf_source_index(cell_width, zoom.scaled_width, cell_width);
    if (window.top > 0)
        part.last_row = vbuf_source_index(cell_height, zoom.scaled_height,
                                          static_cast<int16_t>(window.top - 1));
    return part;
}

// Looks at the cell before it is scaled: far cheaper than the scaled image
// at large factors.
bool ink_clipped(const uint8_t* cell, const ClippedPart& part) {
    for (int row = 0; row < cell_height; ++row) {
        const int first = row <= part.last_row ? 0 : part.first_column;
        if (first < cell_width &&
            std::memchr(cell + row * cell_width + first, ink_colour, cell_width - first))
            return true;
    }
    return false;
}

// Every glyph with its bottom image row on its cell's row 46: row 47 of
// every cell stays empty. Code 127's cell stays empty too.
void draw_glyphs(int16_t first, int16_t last) {
    Pen pen = first_cell(0, static_cast<int16_t>(cell_height - 2 - font_baseline_drop()));
    for (int16_t c = first; c <= last; ++c, advance(pen)) {
        if (c == escape_code) continue;
        const uint8_t code = static_cast<uint8_t>(c);
        gfx_cursor_to(pen.x, pen.y);
        font_render(&code, 1);
    }
}

}  // namespace

CellScaling cell_scaling() {
    CellScaling scaling;
    scaling.window = copy_back_window();
    scaling.clipped = clipped_part(scaling.window);
    return scaling;
}

void scale_cell(const Pen& pen, const CellScaling& scaling) {
    const CopyBack& window = scaling.window;
    const int16_t left = pen.x;
    const int16_t right = static_cast<int16_t>(pen.x + cell_width - 1);
    const int16_t top = static_cast<int16_t>(pen.y - (cell_height - 1));
    vbuf_select(zoom.cell_handle);
    vbuf_from_page(left, right, top, pen.y, 0, cell_height - 1);
    vbuf_release();
    if (ink_clipped(zoom.cell_buffer, scaling.clipped)) ++zoom.clipped_glyphs;
    gfx_fill_box(left, right, top, pen.y);
    vbuf_select(zoom.scaled_handle);
    // Only the copy-back window of the scaled image is ever read, so it alone
    // is made: the work stays that of one cell whatever the factor.
    const auto bottom = static_cast<int16_t>(zoom.scaled_height - 1);
    vbuf_rescale_window(zoom.cell_buffer, zoom.scaled_buffer, cell_width, cell_height,
                        zoom.scaled_width, zoom.scaled_height, 0, window.right, window.top, bottom);
    vbuf_to_page(0, window.right, window.top, bottom, left,
                 static_cast<int16_t>(pen.y - window.lift));
}

void render_scale_pass(int16_t first, int16_t last) {
    gfx_clear_page();
    gfx_select_color(ink_colour);
    draw_glyphs(first, last);
    show_status("Press any key...");
    gfx_await_key();
    show_status("Scaling...");

    const CellScaling scaling = cell_scaling();
    gfx_select_color(0);
    Pen pen = first_cell(0, cell_height - 1);
    for (int16_t c = first; c <= last; ++c, advance(pen)) scale_cell(pen, scaling);
    vbuf_release();
}

#include "vtzoom/render_scale.h"

#include <cstddef>
#include <cstring>

#include "fontlib/font.h"
#include "glyph_grid/glyph_cell.h"
#include "glyph_grid/tool_geometry.h"
#include "graphics/gfx.h"
#include "vbuf/vbuf.h"
#include "vtzoom/status_box.h"
#include "vtzoom/zoom_state.h"

namespace {

// Looks at the cell before it is scaled: far cheaper than the scaled image
// at large factors. The rows clipped whole lie one after another, and are
// looked at in one piece.
bool ink_clipped(const uint8_t* cell, const ClippedPart& part) {
    const int whole_rows = part.last_row + 1;
    if (whole_rows > 0 &&
        std::memchr(cell, ink_colour, static_cast<size_t>(whole_rows) * cell_width))
        return true;
    for (int row = whole_rows; row < cell_height; ++row) {
        const int first = first_clipped_column(part, row);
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

CellScaling cell_scaling() { return cell_scaling_to({zoom.scaled_width, zoom.scaled_height}); }

void scale_cell(const Pen& pen, const CellScaling& scaling) {
    const CopyBack& window = scaling.window;
    const int16_t left = pen.x;
    const int16_t right = static_cast<int16_t>(pen.x + cell_width - 1);
    const int16_t top = static_cast<int16_t>(pen.y - (cell_height - 1));
    vbuf_select(zoom.cell_handle);
    vbuf_from_page(left, right, top, pen.y, 0, cell_height - 1);
    vbuf_release();
    if (ink_clipped(zoom.cell_buffer, scaling.clipped)) ++zoom.clipped_glyphs;
    // The copy back writes every pixel of its window, so only the rest of
    // the cell is cleared: the rows above and below the window and the
    // columns right of it (nothing from 100 % up, where the window is the
    // whole cell).
    const auto bottom = static_cast<int16_t>(zoom.scaled_height - 1);
    const auto window_bottom = static_cast<int16_t>(pen.y - window.lift);
    const auto window_top = static_cast<int16_t>(window_bottom - (bottom - window.top));
    const auto window_right = static_cast<int16_t>(left + window.right);
    gfx_fill_box(left, right, top, static_cast<int16_t>(window_top - 1));
    gfx_fill_box(static_cast<int16_t>(window_right + 1), right, window_top, window_bottom);
    gfx_fill_box(left, right, static_cast<int16_t>(window_bottom + 1), pen.y);
    vbuf_select(zoom.scaled_handle);
    // Only the copy-back window of the scaled image is ever read, so it alone
    // is made: the work stays that of one cell whatever the factor.
    vbuf_rescale_window(zoom.cell_buffer, zoom.scaled_buffer, cell_width, cell_height,
                        zoom.scaled_width, zoom.scaled_height, 0, window.right, window.top, bottom);
    vbuf_to_page(0, window.right, window.top, bottom, left, window_bottom);
}

void render_scale_pass(int16_t first, int16_t last) {
    gfx_clear_page();
    gfx_select_color(ink_colour);
    draw_glyphs(first, last);
    show_status("Press any key...");
    gfx_await_key();
    show_status("Scaling...");

    // A cell copied out and back at a scale that keeps every pixel where it
    // is would come back as it was.
    const CellScaling scaling = cell_scaling();
    gfx_select_color(0);
    Pen pen = first_cell(0, cell_height - 1);
    if (!scaling.keeps_every_pixel)
        for (int16_t c = first; c <= last; ++c, advance(pen)) scale_cell(pen, scaling);
    vbuf_release();
}

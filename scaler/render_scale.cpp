#include "render_scale.h"

#include <array>
#include <cstddef>
#include <numeric>
#include <vector>

#include "cell_grid.h"
#include "font.h"
#include "gfx.h"
#include "vbuf.h"
#include "zoom_state.h"

namespace {

// Which part of the scaled image goes back onto the cell: its left 64
// columns and bottom 48 rows at the most, with the image's bottom-left pixel
// lift rows above the cell's bottom row.
struct CopyBack {
    int16_t right = 0;  // last column of the scaled image copied back
    int16_t top = 0;    // first row copied back
    int16_t lift = 0;
};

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

// The cell pixels whose scaled copies fall outside the copy-back window: the
// columns from first_column on and the rows up to last_row.
struct ClippedPart {
    int first_column = cell_width;
    int last_row = -1;
};

// The source index that the rescaler copies to position index of an axis
// scaled from source_size to scaled_size, read off a scaled strip of the
// source indices, so that it agrees with the rescaler by construction.
int source_index(int16_t source_size, int16_t scaled_size, int16_t index) {
    std::array<uint8_t, cell_width> indices;
    std::iota(indices.begin(), indices.end(), uint8_t{0});
    std::vector<uint8_t> strip(static_cast<std::size_t>(scaled_size));
    vbuf_rescale(indices.data(), strip.data(), source_size, 1, scaled_size, 1);
    return strip[static_cast<std::size_t>(index)];
}

ClippedPart clipped_part(const CopyBack& window) {
    ClippedPart part;
    if (zoom.scaled_width > cell_width)
        part.first_column = source_index(cell_width, zoom.scaled_width, cell_width);
    if (window.top > 0)
        part.last_row =
            source_index(cell_height, zoom.scaled_height, static_cast<int16_t>(window.top - 1));
    return part;
}

// Looks at the cell before it is scaled: far cheaper than the scaled image
// at large factors.
bool ink_clipped(const uint8_t* cell, const ClippedPart& part) {
    for (int row = 0; row < cell_height; ++row) {
        const uint8_t* pixels = cell + row * cell_width;
        for (int column = row <= part.last_row ? 0 : part.first_column; column < cell_width;
             ++column)
            if (pixels[column] == ink_colour) return true;
    }
    return false;
}

// Every glyph with its bottom image row on its cell's row 46: row 47 of
// every cell stays empty. Code 127's cell stays empty too.
void draw_glyphs(int16_t first, int16_t last) {
    Pen pen{0, static_cast<int16_t>(cell_height - 2 - font_baseline_drop())};
    for (int16_t c = first; c <= last; ++c, advance(pen)) {
        if (c == escape_code) continue;
        const uint8_t code = static_cast<uint8_t>(c);
        gfx_cursor_to(pen.x, pen.y);
        font_render(&code, 1);
    }
}

// The cell with its bottom-left pixel at the pen goes to cell_buffer, is
// cleared on the page, scaled into scaled_buffer and copied back. The cell
// is read before anything is written back, and the write-back stays inside
// the cell, so no cell sees its neighbours' scaled images.
void scale_cell(const Pen& pen, const CopyBack& window, const ClippedPart& clipped) {
    const int16_t left = pen.x;
    const int16_t right = static_cast<int16_t>(pen.x + cell_width - 1);
    const int16_t top = static_cast<int16_t>(pen.y - (cell_height - 1));
    vbuf_select(zoom.cell_handle);
    vbuf_from_page(left, right, top, pen.y, 0, cell_height - 1);
    vbuf_release();
    if (ink_clipped(zoom.cell_buffer, clipped)) ++zoom.clipped_glyphs;
    gfx_fill_box(left, right, top, pen.y);
    vbuf_select(zoom.scaled_handle);
    gfx_clear_page();
    vbuf_rescale(zoom.cell_buffer, zoom.scaled_buffer, cell_width, cell_height, zoom.scaled_width,
                 zoom.scaled_height);
    vbuf_to_page(0, window.right, window.top, static_cast<int16_t>(zoom.scaled_height - 1), left,
                 static_cast<int16_t>(pen.y - window.lift));
}

}  // namespace

void render_scale_pass(int16_t first, int16_t last) {
    gfx_clear_page();
    gfx_select_color(ink_colour);
    draw_glyphs(first, last);
    show_status("Press any key...");
    gfx_await_key();
    show_status("Scaling...");

    const CopyBack window = copy_back_window();
    const ClippedPart clipped = clipped_part(window);
    gfx_select_color(0);
    Pen pen{0, cell_height - 1};
    for (int16_t c = first; c <= last; ++c, advance(pen)) scale_cell(pen, window, clipped);
    vbuf_release();
}

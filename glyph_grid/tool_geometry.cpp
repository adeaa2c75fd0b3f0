#include "glyph_grid/tool_geometry.h"

#include "vbuf/vbuf.h"

static_assert(scaled_cell(smallest_factor).height > 0 &&
              scaled_cell(smallest_factor - 1).height == 0);
static_assert(scaled_cell_bytes(scaled_cell(largest_factor)) <= largest_zoom_buffer &&
              scaled_cell_bytes(scaled_cell(largest_factor + 1)) > largest_zoom_buffer);

namespace {

// A shrunken image sits one row up, on the cell's row 46, so that its bottom
// row is measured and extracted like the rest of it: the measurement never
// reads the cell's last row.
CopyBack copy_back_window(ScaledCell cell) {
    CopyBack window;
    window.right = cell.width < cell_width ? static_cast<int16_t>(cell.width - 1)
                                           : static_cast<int16_t>(cell_width - 1);
    window.top =
        cell.height < cell_height ? int16_t{0} : static_cast<int16_t>(cell.height - cell_height);
    window.lift = cell.height < cell_height ? int16_t{1} : int16_t{0};
    return window;
}

ClippedPart clipped_part(ScaledCell cell, const CopyBack& window) {
    ClippedPart part;
    if (cell.width > cell_width)
        part.first_column = vbuf_source_index(cell_width, cell.width, cell_width);
    if (window.top > 0)
        part.last_row =
            vbuf_source_index(cell_height, cell.height, static_cast<int16_t>(window.top - 1));
    return part;
}

// Each axis as the rescale maps it: every index onto itself.
bool maps_onto_itself(int16_t source_size, int16_t scaled_size) {
    if (scaled_size != source_size) return false;
    for (int16_t i = 0; i < scaled_size; ++i)
        if (vbuf_source_index(source_size, scaled_size, i) != i) return false;
    return true;
}

}  // namespace

CellScaling cell_scaling_to(ScaledCell cell) {
    CellScaling scaling;
    scaling.window = copy_back_window(cell);
    scaling.clipped = clipped_part(cell, scaling.window);
    scaling.keeps_every_pixel =
        maps_onto_itself(cell_width, cell.width) && maps_onto_itself(cell_height, cell.height);
    return scaling;
}

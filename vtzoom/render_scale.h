#pragma once
// The first pass over a block: draw its glyphs at their own size, let the
// user look at them, then replace every cell by its scaled image.

#include <cstdint>

#include "glyph_grid/glyph_cell.h"

// Draws the codes first..last, waits for a key and scales each cell about
// its bottom-left corner; counts in zoom.clipped_glyphs the cells whose
// scaled ink reaches past the cell.
void render_scale_pass(int16_t first, int16_t last);

// Which part of the scaled image goes back onto the cell: its left 64
// columns and bottom 48 rows at the most, with the image's bottom-left pixel
// lift rows above the cell's bottom row.
struct CopyBack {
    int16_t right = 0;  // last column of the scaled image copied back
    int16_t top = 0;    // first row copied back
    int16_t lift = 0;
};

// The cell pixels whose scaled copies fall outside the copy-back window: the
// columns from first_column on and the rows up to last_row.
struct ClippedPart {
    int first_column = cell_width;
    int last_row = -1;
};

struct CellScaling {
    CopyBack window;
    ClippedPart clipped;
};

// How every cell is scaled at the run's factor (zoom.scaled_width and
// zoom.scaled_height).
CellScaling cell_scaling();

// The cell with its bottom-left pixel at the pen goes to cell_buffer, is
// cleared on the page (in the current colour, 0), scaled into the copy-back
// window of scaled_buffer and copied back; a cell whose ink is cut off counts in
// zoom.clipped_glyphs. The cell is read before anything is written back, and the write-back stays
// inside the cell, so no cell sees its neighbours' scaled images. Needs both
// buffers registered and no buffer selected.
void scale_cell(const Pen& pen, const CellScaling& scaling);

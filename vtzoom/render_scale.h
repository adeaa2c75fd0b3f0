#pragma once
// The first pass over a block: draw its glyphs at their own size, let the
// user look at them, then replace every cell by its scaled image.

#include <cstdint>

#include "glyph_grid/glyph_cell.h"
#include "glyph_grid/tool_geometry.h"

// Draws the codes first..last, waits for a key and scales each cell about
// its bottom-left corner (none at a scale that keeps every pixel); counts in
// zoom.clipped_glyphs the cells whose scaled ink reaches past the cell.
void render_scale_pass(int16_t first, int16_t last);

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

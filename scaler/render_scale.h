#pragma once
// The first pass over a block: draw its glyphs at their own size, let the
// user look at them, then replace every cell by its scaled image.

#include <cstdint>

// Draws the codes first..last, waits for a key and scales each cell about
// its bottom-left corner; counts in zoom.clipped_glyphs the cells whose
// scaled ink reaches past the cell.
void render_scale_pass(int16_t first, int16_t last);

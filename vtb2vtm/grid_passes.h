#pragma once
// The screen work for one block of character codes: draw the glyphs in a
// grid of 64 x 48 cells on the page that the driver has widened to 704
// columns and shows from column 64, measure them, and read them back
// centred in the common width.

#include <cstdint>

// Draws the grid, the glyphs of codes first..last and the status text, then
// sets the width and height of their records from the screen.
void grid_measure_pass(int16_t first, int16_t last);

// Fills the bitmaps of the records first..last from the screen, each glyph
// centred in converter.max_width columns.
void centred_extract_pass(int16_t first, int16_t last);

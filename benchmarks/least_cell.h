#pragma once
// What the least-work programs share: a glyph put in a cell as the tools
// draw it, the cell's rows as the tools read them back, and the font file.

#include <array>
#include <cstdint>

#include "fontlib/font_file.h"
#include "glyph_grid/glyph_cell.h"
#include "glyph_grid/glyph_record.h"
#include "glyph_grid/glyph_store.h"

// Opens the font argv[1] on a machine just reset; with other than
// wanted arguments (argc), writes usage and exits with status 2, and with a
// font that does not open, with status 1.
void open_input_font(int argc, char** argv, int wanted, const char* usage);

// A 64 x 48 cell, one byte a pixel: 1 where there is ink.
using Cell = std::array<uint8_t, cell_width * cell_height>;

// The glyph of code with its bottom row on the cell's row 46, as the font
// library stamps it; what falls outside the cell is left out, and the escape
// code is never drawn.
void draw_glyph(uint8_t code, Cell& cell);

// The cell's rows 46 up to 0 as 64-bit masks, column k in bit 63 - k.
CellRows rows_of(const Cell& cell);

// The font file name of header and the stored glyphs, kept packed as the
// tools keep them; exits with status 1 when it cannot be written.
void write_font_file(const char* name, const FontHeader& header, const GlyphStore& store);

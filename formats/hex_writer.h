#pragma once
// GNU Unifont's .hex: glyphs 8 or 16 pixels wide in cells of 16 rows, the
// baseline above the cell's last two rows.

#include "formats/font_format.h"

// One line a glyph with a character, in the order of the characters. Throws
// FormatError naming the first glyph whose advance is not 8 or 16 or whose
// ink does not fit the cell on its baseline.
// Whether the glyph's ink lies within a .hex cell's 14 rows above the
// baseline and 2 below it.
bool hex_rows_hold(const BitmapGlyph& glyph);

void write_hex(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

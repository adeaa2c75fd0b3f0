#pragma once
// GNU Unifont's .hex: glyphs 8 or 16 pixels wide in cells of 16 rows, the
// baseline above the cell's last two rows.

#include <string>

#include "formats/export_font.h"

// One line a glyph, in the order of the characters. Throws FormatError
// naming the first glyph that is not 8 or 16 wide or does not fit the cell
// on its baseline.
std::string hex_font_text(const ExportFont& font);

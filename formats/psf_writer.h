#pragma once
// PSF fonts for the Linux console: 256 glyphs of one size in code order,
// with a Unicode table from the code page.

#include <cstdint>
#include <vector>

#include "formats/export_font.h"

// PSF2, or PSF1 (8 pixels wide only, characters up to U+FFFF in its table).
// The cell is the common width by the tallest glyph; each image stands at
// the cell's bottom; codes without a glyph are blank. Throws FormatError
// for a font whose glyphs differ in width, or one PSF1 cannot hold.
std::vector<uint8_t> psf_font_bytes(const ExportFont& font, bool version_1);

#pragma once
// Bitmap-only OpenType (.otb): the one strike of a VTB/VTM font in EBDT/EBLC,
// with the tables FreeType, fontconfig and Pango need to take it as a font.

#include <cstdint>
#include <vector>

#include "formats/export_font.h"

// The file's bytes. Every glyph the font has (width > 0) whose code stands
// for a character in the font's code page goes in, mapped from that
// character by the cmap; glyph 0 is .notdef. Throws FormatError for a glyph
// reaching more than 127 rows above the baseline, or a baseline more than
// 128 rows above the bottom line: the strike's metrics are signed bytes.
std::vector<uint8_t> otb_font_bytes(const ExportFont& font);

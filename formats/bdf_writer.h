#pragma once
// BDF 2.1, as bdftopcf, FreeType and FontForge read it: one glyph a
// character, named and encoded by its Unicode value.

#include <string>

#include "formats/export_font.h"

// Every glyph the font has whose code stands for a character, in code
// order; the baseline the font's baseline
// drop above its bottom line (FONT_DESCENT), the ascent the rest of the
// tallest glyph.
std::string bdf_font_text(const ExportFont& font);

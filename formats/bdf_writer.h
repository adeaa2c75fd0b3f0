#pragma once
// BDF 2.1, as bdftopcf, FreeType and FontForge read it: one glyph a
// character, named and encoded by its Unicode value.

#include "formats/font_format.h"

// Every glyph with a character, in the font's order; the font's ascent and
// descent as FONT_ASCENT and FONT_DESCENT, its properties (FOUNDRY,
// COPYRIGHT, ...) over vtfont's own.
void write_bdf(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

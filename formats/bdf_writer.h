#pragma once
// BDF 2.1, as bdftopcf, FreeType and FontForge read it: one glyph a
// character, encoded by its Unicode value and named by Adobe's glyph list
// where our table of it holds the character (else "uni0416", "u1F600").

#include "formats/font_format.h"

// Every glyph with a character, in the font's order; the font's ascent and
// descent as FONT_ASCENT and FONT_DESCENT, its X_HEIGHT and CAP_HEIGHT
// where it has them or the letters to measure them from, its properties
// (FOUNDRY, COPYRIGHT, ...) over vtfont's own.
void write_bdf(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

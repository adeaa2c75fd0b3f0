#pragma once
// Bitmap-only OpenType (.otb): one strike of a bitmap font in EBDT/EBLC,
// with the tables FreeType, fontconfig and Pango need to take it as a font.

#include "formats/font_format.h"

// Every glyph with a character goes in, mapped from that character by the
// cmap (of glyphs of one character, the first); glyph 0 is .notdef. Throws
// FormatError for a glyph reaching more than 127 rows above the baseline,
// or a descent of more than 128 rows: the strike's metrics are signed bytes.
void write_otb(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

#pragma once
// The names Adobe's glyph list gives characters, for fonts whose glyphs are
// found by name: X11's bdftopcf measures X_HEIGHT from the glyph named "x".

#include <cstdint>

// The name of the character where our table holds it: printable ASCII,
// Latin-1 (but U+00A0 and U+00AD, which the list for new fonts leaves
// unnamed), Windows-1252's additions and a few letters and accents of Adobe's
// standard Latin set; else null.
const char* adobe_glyph_name(int32_t character);

#pragma once
// The glyphs a writer of characters writes: those that have one. The
// command counts the others in its warning, as it does for every format
// whose glyphs are found by character.

#include <algorithm>

#include "formats/bitmap_font.h"

inline BitmapFont glyphs_with_characters(const BitmapFont& font) {
    BitmapFont kept = font;
    std::erase_if(kept.glyphs, [](const BitmapGlyph& glyph) { return glyph.character < 0; });
    return kept;
}

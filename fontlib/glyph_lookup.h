#pragma once
// Where a glyph's width, height and image lie in a loaded font.

#include <cstdint>

#include "fontlib/font_state.h"

// A glyph in its block: height rows of glyph_stride bytes at image. The rows
// lie as in the file, top row first, until the loader has turned them; in a
// loaded font (font_glyph) they lie bottom row first.
struct GlyphView {
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t* image = nullptr;
};

// A glyph's own bytes per row. Widths are at most 248, so this fits 8 bits.
inline uint8_t glyph_stride(uint8_t width) { return static_cast<uint8_t>((width + 7) / 8); }

// Glyph `index` of a block of `glyphs` glyphs with slots of `slot_bytes`.
GlyphView block_glyph(GlyphBlock block, uint16_t glyphs, uint16_t slot_bytes, uint16_t index);

// The current font's glyph for a code, its image bottom row first; a code
// the font has no glyph for gives width 0, height 0 and no image. Needs a
// loaded font.
GlyphView font_glyph(uint8_t code);

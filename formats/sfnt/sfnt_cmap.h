#pragma once
// The 'cmap' table: which glyph each Unicode character is drawn with.

#include <cstdint>
#include <vector>

#include "formats/sfnt/sfnt_table.h"

// One character and its glyph; a map holds each character once.
struct CharacterGlyph {
    int32_t character = 0;
    uint16_t glyph = 0;
};

// A format 4 subtable of the characters below U+FFFF, under Unicode BMP
// (0, 3) and Windows BMP (3, 1); when some character lies beyond, also a
// format 12 subtable of them all under Unicode full (0, 4) and Windows full
// (3, 10). Characters it holds no glyph for map to glyph 0.
SfntTable cmap_table(std::vector<CharacterGlyph> map);

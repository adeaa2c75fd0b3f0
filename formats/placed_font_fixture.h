#pragma once
// For the readers' tests: a font read as import places it on the 256 codes
// of a VTB font through a code page, each code's glyph with its bitmap's
// rows, columns and top row above the baseline.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/code_placement.h"

struct PlacedGlyph {
    bool present = false;  // the font has a glyph for this code
    int advance = 0;
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> bits;
};

struct PlacedFont {
    std::array<PlacedGlyph, 256> glyphs;  // by code
    bool keyed_by_unicode = false;
    std::string own_encoding;  // the code page a font of its own codes names
    int descent = 0;
};

inline PlacedFont placed(const BitmapFont& font, const CodePage& page) {
    PlacedFont result;
    result.keyed_by_unicode = keyed_by_character(font);
    if (!result.keyed_by_unicode) result.own_encoding = font.code_page;
    result.descent = font.descent;
    for (const BitmapGlyph& glyph : placed_on_codes(font, page, false).glyphs)
        result.glyphs[static_cast<size_t>(glyph.code)] = {
            true,        glyph.advance, glyph.left, glyph.bottom + glyph.height,
            glyph.width, glyph.height,  glyph.bits};
    return result;
}

// Whether the pixel at (column, row) of a glyph's bitmap is inked.
inline bool source_pixel(const PlacedGlyph& glyph, int column, int row) {
    const int stride = (glyph.columns + 7) / 8;
    return (glyph.bits[static_cast<size_t>(row * stride + column / 8)] >> (7 - column % 8) & 1) !=
           0;
}

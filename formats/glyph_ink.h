#pragma once
// Where a glyph's inked pixels lie within its bits: what writers cut a
// glyph to, or measure it by.

#include <algorithm>

#include "formats/bitmap_font.h"

// The inked pixels' columns and rows of the ink box, row 0 the top; `any`
// false (and the rest 0) for a glyph without ink.
struct GlyphInk {
    bool any = false;
    int first_column = 0, last_column = 0, first_row = 0, last_row = 0;
};

inline GlyphInk glyph_ink(const BitmapGlyph& glyph) {
    GlyphInk ink;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column) {
            if (!glyph_pixel(glyph, column, row)) continue;
            if (!ink.any) ink = {true, column, column, row, row};
            ink.first_column = std::min(ink.first_column, column);
            ink.last_column = std::max(ink.last_column, column);
            ink.last_row = row;
        }
    return ink;
}

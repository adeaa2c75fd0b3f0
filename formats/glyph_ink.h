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

// How far a glyph's ink reaches from its origin: the rows above the baseline
// (1: the row just above it) and below it (1: the row just under it; 0 or
// less: none), its columns from `first_column` up to `end_column`.
struct InkReach {
    bool any = false;
    int above = 0, below = 0, first_column = 0, end_column = 0;
};

inline InkReach ink_reach(const BitmapGlyph& glyph) {
    const GlyphInk ink = glyph_ink(glyph);
    if (!ink.any) return {};
    const int top = glyph.bottom + glyph.height;
    return {true, top - ink.first_row, ink.last_row + 1 - top, glyph.left + ink.first_column,
            glyph.left + ink.last_column + 1};
}

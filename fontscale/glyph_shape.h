#pragma once
// The topology of a glyph's ink, which a scaling must keep: how many strokes
// (pieces of ink touching at edges or corners) and how many holes (blank
// regions, touching at edges, closed in by ink) it has.

#include "fontscale/ink_grid.h"

struct GlyphShape {
    int strokes = 0;
    int holes = 0;
    bool operator==(const GlyphShape&) const = default;
};

GlyphShape glyph_shape(const InkGrid& grid);
// The same of a glyph's bits, read without unpacking them.
GlyphShape glyph_shape(const BitmapGlyph& glyph);

#pragma once
// The 'EBDT' and 'EBLC' tables: one strike of 1-bit glyph images.

#include <span>

#include "formats/bitmap_font.h"
#include "formats/sfnt/sfnt_table.h"

struct StrikeTables {
    SfntTable ebdt;
    SfntTable eblc;
};

// Glyph i of the list is glyph ID i. Each image keeps its rows as stored
// (image format 1: small metrics, byte-aligned rows) with its ink box and
// advance; one index subtable of format 1 covers them all. The
// strike's line metrics reach from ppem - baseline_drop rows above the
// baseline to baseline_drop below.
StrikeTables strike_tables(std::span<const BitmapGlyph* const> glyphs, int ppem, int baseline_drop);

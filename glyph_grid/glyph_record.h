#pragma once
// The tools' working record of a character: measured from the screen, then
// written to the font file they make.

#include <array>
#include <cstdint>

// Bitmap: height rows, top row first, bit 7 the leftmost pixel, zeros after
// the last row. A row is as long as the tool's font needs: the glyph's own
// (width + 7) / 8 bytes in a proportional font, the common row length in a
// fixed-pitch one.
struct GlyphRecord {
    int16_t width = 0;
    int16_t height = 0;
    uint8_t bitmap[384] = {};
};

// Indexed by character code. Each tool keeps one for its run (its
// glyph_table); codes the font doesn't hold stay zero.
using GlyphTable = std::array<GlyphRecord, 256>;

#pragma once
// The blocks of character codes a font file holds, as the tools walk them:
// one screen of glyphs per block.

#include <cstdint>
#include <span>

struct GlyphBlockRange {
    int16_t first;  // first and last code of the block
    int16_t last;
};

// In file order: 32..127 for a font of 96 glyphs (full_set 0), four blocks of
// 64 from code 0 for a font of 256 (full_set 0x80).
std::span<const GlyphBlockRange> glyph_blocks(uint8_t full_set);

// Bit 7 of the first byte of the font file at path, which tells a font of 256
// glyphs (0x80) from one of 96 (0). False when the file can't be read.
bool read_full_set(const char* path, uint8_t* full_set);

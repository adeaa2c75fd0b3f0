#pragma once
// A source font made into a VTB font without losing a pixel: every image
// stands on the font's bottom line, as wide as its advance and its ink.

#include <array>
#include <cstdint>
#include <vector>

#include "base/byte_sink.h"
#include "fontlib/font_file.h"
#include "formats/source_font.h"

struct VtbGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    std::vector<uint8_t> image;  // height rows of (width + 7) / 8 bytes
};

struct VtbFont {
    FontHeader header;
    std::array<VtbGlyph, 256> glyphs;  // by code; only the set's codes filled
    std::vector<int> missing_codes;    // codes of the set the source has no glyph for
    int widened = 0;                   // glyphs widened for ink outside their advance
};

// Whether the source has a glyph for a code outside 32..127, so that only a
// font of 256 glyphs holds all it gives.
bool needs_full_set(const SourceFont& source);

// The font's bottom line is the source's descent below the baseline, or its
// lowest inked row where a glyph reaches further. A glyph's width is its
// advance, widened (and its image shifted right) for ink left of its origin
// or past its advance; its height the rows from the bottom line up to its
// top inked row, 0 without ink. Throws FormatError for what a VTB font
// cannot hold.
VtbFont vtb_from_source(const SourceFont& source, bool full_set);

void write_vtb(const ByteSink& sink, const VtbFont& font);

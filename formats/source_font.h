#pragma once
// A font read from another system's file, as the importer needs it: for each
// of the 256 codes of a VTB font, the glyph the source gives that code under
// the chosen code page, with its geometry relative to the source's origin.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/format_error.h"

// One glyph of the source. Its bitmap is `rows` rows of `columns` pixels, top
// row first, (columns + 7) / 8 bytes a row, bit 7 the leftmost pixel. The
// bitmap's left column lies `left` pixels right of the glyph's origin (less
// than 0: left of it), its top row `top` rows above the baseline.
struct SourceGlyph {
    bool present = false;  // the source has a glyph for this code
    int advance = 0;       // pixels from this glyph's origin to the next one's
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> bits;
};

struct SourceFont {
    // By VTB code: the glyph of the character the code stands for (a source
    // keyed by Unicode), or the source's own glyph of that code.
    std::array<SourceGlyph, 256> glyphs;
    // Whether the source names its glyphs by Unicode character; if not, they
    // carry only their own byte codes.
    bool keyed_by_unicode = false;
    // A source keyed by its own codes: the iconv name of the code page they
    // are in, where the source tells it; empty when it doesn't.
    std::string own_encoding;
    // Rows of the source's descent below the baseline.
    int descent = 0;
};

// Whether the pixel at (column, row) of a glyph's bitmap is inked.
inline bool source_pixel(const SourceGlyph& glyph, int column, int row) {
    const int stride = (glyph.columns + 7) / 8;
    return (glyph.bits[static_cast<size_t>(row * stride + column / 8)] >> (7 - column % 8) & 1) !=
           0;
}

#pragma once
// The one bitmap font every reader returns and every writer takes: the
// glyphs of any font, Unicode-wide and as many as it has, each placed on the
// font's baseline relative to its own origin.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// No character, or no code of its own.
inline constexpr int32_t no_key = -1;

// One glyph. Its ink box lies `left` pixels right of the origin (less than 0:
// left of it) and `bottom` rows above the baseline (less than 0: below it);
// ink may reach past the advance or left of the origin. `bits` holds
// `height` rows of `width` pixels, top row first, (width + 7) / 8 bytes a
// row, bit 7 the leftmost pixel, bits past the width 0. A glyph without ink
// may have width and height 0 and no bits.
struct BitmapGlyph {
    int32_t character = no_key;  // its Unicode scalar value
    int32_t code = no_key;       // its own code in the source (a PSF position, a BDF ENCODING)
    int advance = 0;             // pixels from this glyph's origin to the next one's
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;
};

enum class Spacing {
    proportional,
    monospaced,      // one advance for every glyph
    character_cell,  // one advance, and every glyph's ink within one cell
};

struct BitmapFont {
    std::vector<BitmapGlyph> glyphs;  // in the source's order
    int ascent = 0;                   // rows above the baseline
    int descent = 0;                  // rows below it
    int pixel_size = 0;               // the em in pixels
    std::string family;
    std::string style;  // "Regular", "Bold", ...
    Spacing spacing = Spacing::proportional;
    // The iconv name of the code page the glyphs' own codes are in, where the
    // source tells it, or the X11 name of a set of two-byte codes
    // ("JISX0208.1983-0", see code_placement.h); empty where it doesn't or
    // where they have none.
    std::string code_page;
    // Properties of the source worth carrying to formats that hold them, by
    // their BDF names: COPYRIGHT, FOUNDRY, WEIGHT_NAME, ...
    std::vector<std::pair<std::string, std::string>> properties;
    // The own codes of glyphs the source lists but holds no readable bits
    // for (a .fnt face's glyph past the face's end): left out, for the
    // command to warn of.
    std::vector<int32_t> unreadable_codes;
};

// Bytes of one row of a glyph's bits.
inline int glyph_row_bytes(const BitmapGlyph& glyph) { return (glyph.width + 7) / 8; }

// Whether the pixel at (column, row) of the ink box, row 0 the top, is inked.
inline bool glyph_pixel(const BitmapGlyph& glyph, int column, int row) {
    const size_t at = static_cast<size_t>(row) * glyph_row_bytes(glyph) + column / 8;
    return (glyph.bits[at] >> (7 - column % 8) & 1) != 0;
}

// Whether any pixel of the glyph is inked.
inline bool glyph_has_ink(const BitmapGlyph& glyph) {
    return std::any_of(glyph.bits.begin(), glyph.bits.end(), [](uint8_t b) { return b != 0; });
}

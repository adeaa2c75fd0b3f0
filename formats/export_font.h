#pragma once
// A VTB or VTM font as the exporters write it to the formats of other
// systems.

#include <array>
#include <string>
#include <vector>

#include "formats/code_page.h"

// Image: `height` rows, top row first, (width + 7) / 8 bytes a row, bit 7 the
// leftmost pixel; its bottom row lies on the font's bottom line.
struct ExportGlyph {
    int width = 0;  // 0: the font has no glyph for this code
    int height = 0;
    std::vector<uint8_t> image;
};

struct ExportFont {
    std::array<ExportGlyph, 256> glyphs;  // by code
    bool full_set = false;                // codes 0..255, else 32..127
    int baseline_drop = 0;                // rows from the bottom line up to the baseline
    int tallest = 0;                      // rows of the tallest glyph
    std::string family;                   // the family name
    CodePage page;                        // the character each code stands for
};

// Whether the pixel at (x, y) of a glyph's image, y from the top, is inked.
inline bool export_pixel(const ExportGlyph& glyph, int x, int y) {
    const int stride = (glyph.width + 7) / 8;
    return (glyph.image[static_cast<size_t>(y * stride + x / 8)] >> (7 - x % 8) & 1) != 0;
}

// Whether any pixel of the glyph's image is inked.
bool glyph_has_ink(const ExportGlyph& glyph);

// Whether every glyph of the font has one width: a font the console can use.
bool fixed_pitch(const ExportFont& font);

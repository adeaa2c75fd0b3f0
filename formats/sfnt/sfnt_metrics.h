#pragma once
// The tables that give a font's size, lines and advances: 'head', 'hhea',
// 'hmtx', 'maxp' (version 0.5, no outlines), 'OS/2' (version 4) and 'post'
// (version 3, no glyph names).

#include <cstdint>
#include <vector>

#include "formats/sfnt/sfnt_table.h"

// The font in pixels, for a font drawn at one size: an em of `ppem` pixels,
// units_per_pixel font units each.
struct FontMetrics {
    int ppem = 0;
    int units_per_pixel = 0;
    int ascent = 0;               // rows above the baseline
    int descent = 0;              // rows below it
    std::vector<int> advances;    // by glyph ID; each glyph's image starts at its origin
    int32_t first_character = 0;  // the smallest and largest mapped, or 0
    int32_t last_character = 0;
    bool fixed_pitch = false;
};

// 'head' with checkSumAdjustment 0, for the file to set.
SfntTable head_table(const FontMetrics& metrics);
SfntTable hhea_table(const FontMetrics& metrics);
SfntTable hmtx_table(const FontMetrics& metrics);
SfntTable maxp_table(const FontMetrics& metrics);
SfntTable os2_table(const FontMetrics& metrics);
SfntTable post_table(const FontMetrics& metrics);

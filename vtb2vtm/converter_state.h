#pragma once
// What the converter keeps for the whole run besides its glyphs: the
// common sizes of the fixed-pitch font it writes.

#include <cstdint>

#include "glyph_grid/glyph_store.h"

struct ConverterState {
    int16_t max_width = 0;   // every glyph's width in the output, pixels
    int16_t max_height = 0;  // rows of every glyph's slot
    int16_t row_bytes = 0;   // bytes per bitmap row, (max_width + 7) / 8
    bool full_set = false;   // a font of 256 glyphs, else of 96
    int16_t saved_mode = 0;  // video mode in force before the conversion
};
extern ConverterState converter;

// The glyphs of the run, measured from the screen and written to the font.
extern GlyphStore glyph_store;

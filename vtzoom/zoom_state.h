#pragma once
// What the scaling tool keeps for the whole run besides its glyphs: the
// sizes of the scaled font and the two image buffers.

#include <cstdint>

#include "glyph_grid/glyph_store.h"

struct ZoomState {
    int16_t scale_factor = 0;  // per cent
    int16_t kerning = 1;       // added to each glyph's rightmost ink column
    int16_t scaled_width = 0;  // a 64 x 48 cell after scaling
    int16_t scaled_height = 0;
    uint8_t* scaled_buffer = nullptr;  // scaled_width x scaled_height bytes
    int16_t scaled_handle = -1;
    uint8_t* cell_buffer = nullptr;  // one cell, 64 x 48 bytes
    int16_t cell_handle = -1;
    int16_t max_width = 0;   // widest measured glyph, kerning included
    int16_t max_height = 0;  // tallest measured glyph: rows of every slot
    int16_t row_bytes = 0;   // (max_width + 7) / 8
    bool full_set = false;   // a font of 256 glyphs, else of 96
    int16_t saved_mode = 0;  // video mode in force before the scaling
    int clipped_glyphs = 0;  // glyphs whose scaled ink reached past their cell
};
extern ZoomState zoom;

// The glyphs of the run, measured from the screen and written to the font.
extern GlyphStore glyph_store;

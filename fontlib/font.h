#pragma once
// The font library: loading a font file and drawing and measuring strings in
// the current font.

#include <cstdint>

#include "fontlib/font_state.h"

// Loads a VTB or VTM file into free slots and makes it the current font: the
// number of its (first) slot, or 0 with nothing changed.
int16_t font_open_file(const char* path);
// Rows the current font's glyph images reach below the baseline.
int16_t font_baseline_drop();

// The strings are count bytes; the byte 127 and the one after it are an
// escape (95 toggles underlining, any other value selects a colour).
int16_t font_text_width(const uint8_t* text, int16_t count);
int16_t font_text_height(const uint8_t* text, int16_t count);
// Draws at the graphics cursor and leaves cursor_x at the end of the text.
int16_t font_render(const uint8_t* text, int16_t count);

#pragma once
// The font library's own VTB font as a format like the others: the current
// font of the library (which alone loads VTB and VTM files) as a bitmap font,
// and a bitmap font written as a VTB file through fontlib/font_file without
// losing a pixel: every image stands on the font's bottom line, as wide as
// its advance and its ink.

#include <vector>

#include "formats/font_format.h"

// The font library's current font: a glyph for every code of its set with a
// width, keyed by code, its image standing on the font's bottom line (the
// baseline drop below the baseline), ascent and pixel size from the tallest.
BitmapFont current_vtb_font();

// Whether a VTB font needs all 256 codes to hold the glyphs: one has a code
// outside 32..127.
bool vtb_needs_full_set(const BitmapFont& font);

// The codes of the set (32..127, or 0..255) no glyph has.
std::vector<int> vtb_missing_codes(const BitmapFont& font, bool full_set);

// Glyphs of the set widened for ink left of their origin or past their
// advance.
int vtb_widened_glyphs(const BitmapFont& font, bool full_set);

// The glyphs by their own codes, of the set the options choose. The font's
// bottom line is its descent below the baseline, or its lowest inked row
// where a glyph reaches further. A glyph's width is its advance, widened
// (and its image shifted right) for ink left of its origin or past its
// advance; its height the rows from the bottom line up to its top inked row,
// 0 without ink. Throws FormatError for what a VTB font cannot hold.
// Where the baseline of the VTB font write_vtb makes of the glyphs lies
// against the font's own. The font library measures it as the blank rows
// under the ink of code 0x41 (A), so it is the font's own only where that
// ink stands on the baseline; without A it is the font's bottom line.
struct VtbBaseline {
    bool letter_a = false;  // code 0x41 has a glyph with ink
    int rows_up = 0;        // rows above the font's own baseline (less than 0: below)
};
VtbBaseline vtb_baseline(const BitmapFont& font, bool full_set);

void write_vtb(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

#pragma once
// Glyphs of the one font model drawn with the graphics library, for the fonts
// the font library does not load: any number of them, keyed by character
// (or by their own codes, where the font names no characters).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/bitmap_font.h"
#include "vtfont/command_line.h"

// The font in a file of any format the table reads, read as --size and
// --face choose (BMFont's pages from beside it); a file no reader takes is a
// work failure naming it.
BitmapFont model_font(const std::string& file, const ParsedArguments& arguments,
                      const std::string& usage);

// Each key's first glyph: the characters of a font keyed by character, else
// the glyphs' own codes.
struct KeyedGlyphs {
    bool by_character = false;
    std::map<int32_t, const BitmapGlyph*> glyphs;
};
KeyedGlyphs keyed_glyphs(const BitmapFont& font);

// Rows of ink a line of the glyphs needs: `above` down to the baseline row
// (the row a glyph of bottom 0 ends on) and `below` under it; at least the
// font's ascent and descent.
struct LineRows {
    int above = 1;
    int below = 0;
};
LineRows line_rows(const BitmapFont& font, const std::vector<const BitmapGlyph*>& glyphs);

// Stamps the glyph's ink in the current colour, its origin at column x on
// the baseline row.
void draw_model_glyph(const BitmapGlyph& glyph, int x, int baseline);

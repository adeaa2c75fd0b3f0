#pragma once
// The one bitmap font for tests: made from glyph pictures, and listed as
// text so that a round trip's difference reads as a diff.
//
//     BitmapFont font = bitmap_font_of(SourcePicture{.glyphs = {{0x41, 6, 0, 0, {".##.",
//                                                                                "#..#"}}}});
//     EXPECT_EQ(glyph_listing(read_back), glyph_listing(font));

#include <string>

#include "formats/bitmap_font.h"
#include "testing/source_fixtures.h"

// Every picture as a glyph whose character is its code (the pictures' codes
// are Unicode values) and whose own code is none; the font's ascent and
// descent the picture's, its pixel size their sum, family "Fixture", style
// "Regular", monospaced when every advance is the same.
BitmapFont bitmap_font_of(const SourcePicture& picture);

// One line a glyph, in the font's order: its keys, its advance and its ink
// cut to the inked pixels ("U+0041 code - advance 6 ink 0,0 4x2 .##./#..#"),
// so two fonts that differ only in blank rows and columns around the ink
// list the same.
std::string glyph_listing(const BitmapFont& font);

#pragma once
// The glyph sheet: every glyph of a font on a labelled grid in a PNG, one
// image pixel a font pixel, to edit in any image editor and read back.
//
// Glyphs lie in rows of 16 by character (a row for each run of 16 that has
// any), each in a cell whose top-left part is the glyph area, every glyph's
// origin at the same place in it. Ink is black, the area white above the
// baseline and pale below it, the rest of a cell grey; the grid and the
// labels (the row's first character at its left, the last hex digit over
// each column, in the adapter's 8 x 16 characters) lie outside the areas.
// Text chunks, one key a field, say what the pixels don't:
//
//     Glyph sheet  1                    the sheet's version
//     Cell         8x16                 the glyph area, in pixels
//     Origin       0                    columns of the area left of the origin
//     Baseline     12                   rows of the area above the baseline
//     Grid         60,19,9,17           the first area's left and top; the column and row pitch
//     Characters   U+0041 U+0042 ...    each glyph's character, in the font's order
//     Codes        65 66 ...            their own codes ("-": none; only where some have one)
//     Advances     8 8 ...
//     Ink boxes    0,0,8,12 ...         left,bottom,width,height from the origin on the baseline
//     Ascent, Descent, Pixel size, Family, Style, Spacing, Code page
//     Property NAME                     each of the font's properties
//
// A glyph reads back as the ink in its area, in a box that holds both the
// box written and every inked pixel: a pixel inked or cleared in an editor
// is that pixel of the glyph. Ink is any opaque pixel darker than half,
// which is the ink colour on the sheet as written and still the ink after
// an editor saved it as RGB or grey.
//
// A PNG without the chunks is a plain grid of cells of options.cell_width x
// options.cell_height from the top-left corner, left to right and top to
// bottom, the characters from options.first_code on, ink dark on light,
// each cell the glyph's ink box and advance on a baseline at the cell's
// bottom.

#include <cstdint>
#include <span>

#include "formats/font_format.h"

BitmapFont read_png_sheet(std::span<const uint8_t> bytes, const ReadOptions& options);
// Leaves out the glyphs without a character. Throws FormatError for a
// character that is none (a surrogate, past U+10FFFF), two glyphs of one
// character, a property whose name no text chunk can take, or a sheet
// larger than a PNG here holds.
void write_png_sheet(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

inline constexpr FormatHolds png_sheet_holds{.max_glyphs = 0,
                                             .max_key = 0x10FFFF,
                                             .fixed_pitch = false,
                                             .widths_8_16 = false,
                                             .ink_offsets = true,
                                             .keys = FormatKeys::characters};

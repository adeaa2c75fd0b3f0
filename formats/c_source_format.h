#pragma once
// A font as C source for a program that draws text itself (an embedded
// display, a boot screen): a header of `const uint8_t` bitmaps and a table
// of each glyph's size, offsets and advance, searchable by character. The
// layout is our own, described in the header's opening comment.

#include "formats/font_format.h"

// The names are the output's (c_identifier): "font8x16.h" holds
// font8x16_bitmaps, font8x16_glyphs and font8x16_font. Throws FormatError for
// a glyph without a character, two of one, or a size or offset past the
// table's fields.
void write_c_source(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

inline constexpr FormatHolds c_source_holds{.ink_offsets = true};

#pragma once
// A font as the GFXfont and GFXglyph tables that Arduino-style display
// libraries draw text with, in a C header: the glyphs' pixels packed one
// after the other, a glyph a run of width x height bits, most significant
// bit first, each glyph from a byte of its own; a glyph for every character
// from `first` to `last` (16-bit values), found by its place in the table.

#include <cstdint>

#include "formats/font_format.h"

// The highest character whose bitmap still starts within the 64 KiB a
// glyph's 16-bit bitmapOffset reaches, when the font's characters up to
// U+FFFF are packed lowest first; the characters above it are the ones to
// leave out. no_key when none fits.
int32_t gfx_last_fitting_character(const BitmapFont& font);

// The names are the output's (c_identifier): "font.h" holds fontBitmaps,
// fontGlyphs and font. The header declares GFXglyph and GFXfont unless
// gfxfont.h came first. Throws FormatError for a font without glyphs, a glyph
// without a character, two of one, a character above U+FFFF, bitmaps past
// 64 KiB, or a size or offset past GFXglyph's fields.
void write_gfx(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

inline constexpr FormatHolds gfx_holds{.max_key = 0xFFFF, .ink_offsets = true};

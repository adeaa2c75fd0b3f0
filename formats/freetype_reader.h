#pragma once
// The bitmap fonts FreeType reads: BDF, PCF (also compressed), Windows
// .fon/.fnt, the bitmap strikes of OpenType/TrueType files (.otb), and
// outline fonts (TrueType, OpenType, Type 1) drawn in one-bit pixels.

#include <cstdint>
#include <span>

#include "formats/font_format.h"

// Every glyph of the chosen strike, or of an outline font without strikes
// drawn hinted at options.size pixels per em (required): by character when the font maps Unicode
// characters to its glyphs, by the font's own codes (and the code page it
// names) otherwise. Throws FormatError, with FreeType's error where it gave
// one.
BitmapFont read_freetype(std::span<const uint8_t> bytes, const ReadOptions& options);

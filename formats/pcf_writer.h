#pragma once
// X11's Portable Compiled Format (.pcf), written directly: the properties an
// X server and fontconfig look for (the XLFD name among them), both
// accelerator tables, the metrics (compressed where every value fits a
// byte), the bitmaps, the 16-bit encodings table, the scalable widths and
// the glyph names. Every table is big-endian, its bitmaps MSB first, rows
// padded to 4 bytes in units of 1: the layout bdftopcf gives by default and
// X servers read without converting. Read back through FreeType.

#include "formats/font_format.h"

// Every glyph with a character cut to its ink, keyed by its character as
// ISO10646-1; of glyphs of one character, the first. Throws FormatError for
// a character above U+FFFF, a metric beyond 16 bits or no glyph to write.
void write_pcf(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);
// The encodings table counts 16 bits, 0xFFFF meaning no glyph: a command
// leaves out characters above U+FFFF, with a warning, before it writes.
inline constexpr FormatHolds pcf_holds{
    .max_glyphs = 0xFFFF, .max_key = 0xFFFF, .ink_offsets = true, .keys = FormatKeys::characters};

#pragma once
// Windows bitmap fonts (.fnt, versions 2 and 3): one face of glyphs on one
// cell height, each glyph its code's column strips of eight pixels. The
// glyphs are keyed by their codes in the code page the header's character
// set names.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/font_format.h"
#include "formats/magic/format_magic.h"

// Every glyph from the first code to the last, keyed by its code; the font's
// code_page the character set's. A glyph whose bits lie past the face's end
// is left out, its code in unreadable_codes. Throws FormatError for a
// damaged or vector font, or one no glyph of which can be read.
BitmapFont read_fnt(std::span<const uint8_t> bytes, const ReadOptions& options);
// Version 2 where the font fits 64 KiB, else 3. Every glyph stands on one
// cell from the tallest ink above the baseline to the lowest below it, as
// wide as its advance and widened (its ink shifted right) for ink left of
// its origin or past its advance; codes between the glyphs get blank glyphs
// as narrow as the narrowest. Throws FormatError for a glyph without a code
// of 0 to 255, a code given twice, or a code page no Windows character set
// names.
void write_fnt(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);
inline constexpr FormatHolds fnt_holds{
    .max_glyphs = 256, .max_key = 255, .ink_offsets = false, .keys = FormatKeys::codes};

// The same for one font resource of a .fon: read from its bytes, and its
// bytes made.
BitmapFont fnt_font(std::span<const uint8_t> resource);
std::vector<uint8_t> fnt_resource_bytes(const BitmapFont& font);

// The fields of a font's header a .fon's font directory repeats, and where
// they end.
inline constexpr size_t fnt_directory_fields = 113;
inline constexpr size_t fnt_face_offset_at = 105;

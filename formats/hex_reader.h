#pragma once
// GNU Unifont's .hex files: one glyph a line, "CODE:BITMAP" in hexadecimal,
// 8 x 16 or 16 x 16 pixels, on Unifont's baseline (14 rows above it, 2
// below).

#include <cstdint>
#include <span>

#include "formats/font_format.h"
#include "formats/magic/format_magic.h"

// Every character's glyph, in the file's order. Throws FormatError naming
// the line at fault.
BitmapFont read_hex(std::span<const uint8_t> bytes, const ReadOptions& options);

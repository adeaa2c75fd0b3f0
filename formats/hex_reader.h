#pragma once
// GNU Unifont's .hex files: one glyph a line, "CODE:BITMAP" in hexadecimal,
// 8 x 16 or 16 x 16 pixels, on Unifont's baseline (14 rows above it, 2
// below).

#include <cstdint>
#include <span>

#include "formats/code_page.h"
#include "formats/source_font.h"

// Whether the bytes start like a .hex file (a hexadecimal code, a colon).
bool looks_like_hex(std::span<const uint8_t> bytes);

// The glyphs of the characters the codes of `page` stand for. Throws
// FormatError naming the line at fault.
SourceFont read_hex(std::span<const uint8_t> bytes, const CodePage& page);

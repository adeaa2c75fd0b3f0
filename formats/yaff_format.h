#pragma once
// yaff, the plain-text bitmap font: properties as `key: value` lines, then
// each glyph as its labels (`0x41:` a code of its own, `u+0041:` or `'A':` a
// character) and its rows drawn indented with `.` for paper and `@` for ink,
// `-` for a glyph without pixels, followed by its own metrics where they
// differ from the font's. A font kept so can be edited in any text editor
// and reviewed as a diff.

#include <cstdint>
#include <span>

#include "formats/font_format.h"
#include "formats/magic/format_magic.h"

// Throws FormatError naming the line at fault.
BitmapFont read_yaff(std::span<const uint8_t> bytes, const ReadOptions& options);

// Throws FormatError for a glyph with neither character nor code, or a
// property whose name can't be a key.
void write_yaff(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

inline constexpr FormatHolds yaff_holds{.ink_offsets = true};

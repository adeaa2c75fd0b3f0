#pragma once
// What FreeType, the independent reader, makes of a font file the tests
// wrote: every glyph of its first bitmap strike by the codes of its first
// character map, as a BitmapFont to list beside the font written.

#include <cstdint>
#include <span>
#include <vector>

#include "formats/bitmap_font.h"

// The glyphs in code order, keyed as `character` when FreeType's map is
// Unicode, else as `code`; throws std::runtime_error where FreeType fails,
// but for a glyph it cannot load where `unloaded` takes its code.
BitmapFont freetype_font(std::span<const uint8_t> bytes, long face_index = 0,
                         std::vector<uint32_t>* unloaded = nullptr);

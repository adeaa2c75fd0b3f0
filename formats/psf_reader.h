#pragma once
// The Linux console's PSF fonts, versions 1 and 2, with or without their
// Unicode table. Every length in the file is checked against the file
// before it is used.

#include <cstdint>
#include <span>

#include "formats/code_page.h"
#include "formats/source_font.h"

// Whether the bytes start like a PSF1 or PSF2 font.
bool looks_like_psf(std::span<const uint8_t> bytes);

// The font's glyphs by VTB code: through `page` and the Unicode table when
// the font has one, by glyph number otherwise. Throws FormatError.
SourceFont read_psf(std::span<const uint8_t> bytes, const CodePage& page);

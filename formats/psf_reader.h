#pragma once
// The Linux console's PSF fonts, versions 1 and 2, with or without their
// Unicode table. Every length in the file is checked against the file
// before it is used.

#include <cstdint>
#include <span>

#include "formats/font_format.h"
#include "formats/magic/format_magic.h"

// Whether the bytes start like a PSF1 or PSF2 font.

// Every glyph, its own code its number in the file, its character from the
// Unicode table where the font has one. Throws FormatError.
BitmapFont read_psf(std::span<const uint8_t> bytes, const ReadOptions& options);

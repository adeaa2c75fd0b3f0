#pragma once
// The bitmap fonts FreeType reads: BDF, PCF (also compressed), Windows
// .fon/.fnt, and the bitmap strikes of OpenType/TrueType files (.otb).

#include <cstdint>
#include <span>

#include "formats/code_page.h"
#include "formats/source_font.h"

// Which strike of a font with several: its size in pixels and its face
// number in the file; -1 where the user named none. A font with a single
// strike needs neither.
struct StrikeChoice {
    int size = -1;
    int face = -1;
};

// The glyphs of the chosen strike by VTB code: through `page` when the font
// maps Unicode characters to its glyphs, by the font's own codes otherwise.
// Throws FormatError, with FreeType's error where it gave one.
SourceFont read_freetype(std::span<const uint8_t> bytes, const CodePage& page,
                         const StrikeChoice& choice);

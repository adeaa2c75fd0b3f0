#pragma once
// Any bitmap font file a user has, read by the reader its bytes call for.

#include <cstdint>
#include <span>

#include "formats/code_page.h"
#include "formats/freetype_reader.h"
#include "formats/source_font.h"

// gzip-compressed files are unpacked first; PSF and .hex files go to their
// own readers, everything else to FreeType. Throws FormatError.
SourceFont read_font_source(std::span<const uint8_t> bytes, const CodePage& page,
                            const StrikeChoice& choice);

#pragma once
// A font file other systems made, read whole for the table of formats.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/font_format.h"

// The file's bytes; a file that cannot be read, a directory or one larger
// than any bitmap font (256 MiB) is a work failure naming it.
std::vector<uint8_t> source_bytes(const std::string& file);

// The font in a file: VTB and VTM fonts (where no format is named) the font
// library's to load, every other file through the table. A PSF font, which
// has no baseline, takes the rows under its A as its descent. A file no
// reader takes is a work failure naming it; glyphs it left out are warned of.
BitmapFont source_font(const std::string& file, const FontFormat* format,
                       const ReadOptions& options);

// A warning counting and naming the glyphs the reader left out, unreadable
// ("warning: 1 glyph is left out, its bits past the end of the face: 0xfd").
void warn_of_unreadable_glyphs(const std::string& file, const BitmapFont& font);

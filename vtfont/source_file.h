#pragma once
// A font file other systems made, read through the table of formats, or a
// VTB or VTM font through the font library.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/font_format.h"
#include "vtfont/source_bytes.h"

// Whether the font library is to load the file: one named as a VTB or VTM
// font, or one whose bytes and name show no other format of the table and
// no compression (standard input's bytes alone).
bool for_the_font_library(const std::string& file);

// Whether the font library loads the font named file, a VTB or VTM font: a
// file by its ending; standard input, which has none, by bytes that no row
// of the table recognises and that are not compressed (a VTB font has no
// magic of its own), as for_the_font_library tells.
bool library_font(const std::string& file);

// The font in a file: VTB and VTM fonts (where no format is named) the font
// library's to load, every other file through the table. A PSF font, which
// has no baseline, takes the rows under its A as its descent. A file no
// reader takes is a work failure naming it; glyphs it left out are warned of.
BitmapFont source_font(const std::string& file, const FontFormat* format,
                       const ReadOptions& options);

// A warning counting and naming the glyphs the reader left out, unreadable
// ("warning: 1 glyph is left out, its bits past the end of the face: 0xfd").
void warn_of_unreadable_glyphs(const std::string& file, const BitmapFont& font);

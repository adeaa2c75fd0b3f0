#pragma once
// A font file other systems made, read whole for the table of formats; or
// standard input, named "-", read whole once a run, as filter tools read it.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/font_format.h"

// Whether file is "-", which names standard input as a source and standard
// output as an output.
bool names_standard_stream(const std::string& file);

// Standard input's bytes, read whole at the first call of a run; a failed
// read, or more than 256 MiB, is a work failure naming "-".
const std::vector<uint8_t>& standard_input_bytes();

// Forgets what an earlier run of the process read from standard input.
void forget_standard_input();

// The file's bytes ("-": standard input's); a file that cannot be read, a
// directory or one larger than any bitmap font (256 MiB) is a work failure
// naming it.
std::vector<uint8_t> source_bytes(const std::string& file);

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

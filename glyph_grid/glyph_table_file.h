#pragma once
// The font file a tool writes from the glyph of each code.

#include <array>

#include "base/byte_sink.h"
#include "fontlib/font_file.h"
#include "glyph_grid/glyph_record.h"

// A whole font file from the glyph of each code: the header, then every
// block of the header's glyph set.
void font_write_file_glyphs(const ByteSink& sink, FontHeader header,
                            const std::array<FileGlyph, 256>& glyphs);

#pragma once
// The font file a tool writes from its glyph records.

#include <array>

#include "base/byte_sink.h"
#include "fontlib/font_file.h"
#include "glyph_grid/glyph_record.h"

// A whole font file from the glyph of each code: the header, then every
// block of the header's glyph set.
void font_write_file_glyphs(const ByteSink& sink, FontHeader header,
                            const std::array<FileGlyph, 256>& glyphs);

// The same from a tool's records (widths and heights cut to 8 bits).
void font_write_glyph_table(const ByteSink& sink, FontHeader header, const GlyphTable& table);

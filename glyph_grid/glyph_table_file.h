#pragma once
// The font file a tool writes from its glyph records.

#include "base/byte_sink.h"
#include "fontlib/font_file.h"
#include "glyph_grid/glyph_record.h"

// A whole font file from a tool's records: the header, then every block of
// the header's glyph set from the records of its codes (widths and heights
// cut to 8 bits).
void font_write_glyph_table(const ByteSink& sink, FontHeader header, const GlyphTable& table);

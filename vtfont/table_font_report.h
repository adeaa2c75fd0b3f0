#pragma once
// What vtfont info says of a font of any format the table reads, other than
// VTB and VTM, which the font library reports (font_report.h).

#include <string>

#include "formats/bitmap_font.h"

// The font's glyph and character counts, the Unicode ranges it covers, its
// sizes and its spacing: as lines under the file's name, or as one JSON
// object.
std::string table_font_text(const std::string& file, const BitmapFont& font);
std::string table_font_json(const std::string& file, const BitmapFont& font);

#pragma once
// What the writers of C source share: names made from the output's, the
// glyphs in the order a program searches them, and text built up as printf
// does.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/font_format.h"

// The output's name without its folders and endings as a C identifier:
// "fonts/8x16-bold.h" is "font_8x16_bold"; "font" where nothing is left.
std::string c_identifier(const WriteOptions& options);

// The header's include guard for the identifier: FONT_8X16_H.
std::string c_guard(const std::string& identifier);

// Whether the glyph has a box of pixels to write (none may be 0 by 1).
inline bool glyph_has_pixels(const BitmapGlyph& glyph) {
    return glyph.width > 0 && glyph.height > 0;
}

// The glyphs by character, lowest first. Throws FormatError for a glyph
// without a character or two of one.
std::vector<const BitmapGlyph*> glyphs_by_character(const BitmapFont& font);

// "U+0041 'A'" for a comment; the character itself only where it can't end
// the comment or upset the reader.
std::string character_comment(int32_t character);

// printf onto the end of text.
void append_formatted(std::string& text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Throws FormatError unless value lies in [lowest, highest], what a C field
// of the layout holds; `what` names the value: "the width of U+0041 'A'".
int checked_field(int value, int lowest, int highest, const std::string& what);

// "the NAME of U+0041 'A'", for checked_field.
std::string field_of(const char* name, int32_t character);

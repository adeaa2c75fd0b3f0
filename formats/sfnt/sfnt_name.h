#pragma once
// The 'name' table: the strings that name a font.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/sfnt/sfnt_table.h"

// A string, in UTF-8, under its name ID (1 family, 2 subfamily, 4 full
// name, 6 PostScript name...).
struct FontName {
    uint16_t id = 0;
    std::string text;
};

// Format 0, every string for Windows Unicode BMP (3, 1) in US English, as
// UTF-16BE; the names in ascending ID order. Bytes that are no UTF-8 become
// U+FFFD.
SfntTable name_table(const std::vector<FontName>& names);

// What a PostScript name may hold of text: printable ASCII but the space and
// [](){}<>/%, at most 63 characters, an "F" before a leading digit;
// "vtfont" when nothing is left.
std::string postscript_name(const std::string& text);

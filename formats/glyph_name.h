#pragma once
// A glyph in messages: "code 0x41" by its own code where it has one,
// "U+0041" by its character otherwise.

#include <cstdio>
#include <string>

#include "formats/bitmap_font.h"
#include "formats/code_text.h"

inline std::string glyph_name(const BitmapGlyph& glyph) {
    if (glyph.code != no_key) return "code " + code_text(glyph.code);
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph.character));
    return text;
}

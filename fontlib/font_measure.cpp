/*
 * Measures a text in the current font: the width adds up glyph widths and spacing, the height is
 * that of the tallest glyph. Both give 0 before a font is loaded.
 */
#include <algorithm>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "fontlib/text_scan.h"

int16_t font_text_width(const uint8_t* text, int16_t count) {
    if (font_state.current_slot == 0) return 0;
    int16_t total = 0;
    for_each_character(text, count, [&total](uint8_t code) {
        // Spacing follows the last glyph too: widths 9 and 7 with spacing 2 give 20.
        total = static_cast<int16_t>(total + font_glyph(code).width + font_state.char_spacing);
    });
    return total;
}

int16_t font_text_height(const uint8_t* text, int16_t count) {
    if (font_state.current_slot == 0) return 0;
    uint8_t tallest = 0;
    for_each_character(text, count, [&tallest](uint8_t code) {
        tallest = std::max(tallest, font_glyph(code).height);
    });
    return tallest;
}

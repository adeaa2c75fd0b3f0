/*
 * Finds how far lower-case and capital letters rise above the baseline. height_of prefers the
 * number the font states and measures the ink of a sample letter when there is none that can be
 * used.
 */
#include "formats/letter_heights.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

std::optional<int> whole_number(const BitmapFont& font, const char* property) {
    for (const auto& [name, value] : font.properties) {
        if (name != property) continue;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        // Refuses an empty value and one with trailing text such as "7px". The range keeps the
        // cast to int exact and also catches the limits strtol returns on overflow.
        if (value.empty() || *end != '\0' || number < -1000000 || number > 1000000) return {};
        return static_cast<int>(number);
    }
    return {};
}

// The row above the baseline that the letter's top inked row ends at: a
// glyph's box may hold blank rows over its ink.
std::optional<int> ink_top(const BitmapFont& font, int32_t letter) {
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.character != letter) continue;
        const auto stride = static_cast<size_t>(glyph_row_bytes(glyph));
        // Goes from the top down to the first row with ink: bottom 0, height 10 and ink from row 3
        // give 7. A blank glyph leaves the search to a later one of the same letter.
        for (int row = 0; row < glyph.height; ++row) {
            const auto begin =
                glyph.bits.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * stride);
            if (std::any_of(begin, begin + static_cast<std::ptrdiff_t>(stride),
                            [](uint8_t b) { return b != 0; }))
                return glyph.bottom + glyph.height - row;
        }
    }
    return {};
}

std::optional<int> height_of(const BitmapFont& font, const char* property, int32_t letter) {
    if (const std::optional<int> own = whole_number(font, property)) return own;
    return ink_top(font, letter);
}

}  // namespace

std::optional<int> x_height(const BitmapFont& font) { return height_of(font, "X_HEIGHT", 'x'); }

std::optional<int> cap_height(const BitmapFont& font) { return height_of(font, "CAP_HEIGHT", 'H'); }

/*
 * Runs the font library's own width and height measures over the current font's codes, so the font
 * must be loaded first. The two maxima may come from different characters.
 */
#include "glyph_grid/common_size.h"

#include <span>

#include "fontlib/font.h"
#include "fontlib/font_file.h"

namespace {

// The largest measure of a one-character string over the codes first..last.
int16_t largest_in_range(int16_t (*measure)(const uint8_t*, int16_t), int16_t first, int16_t last) {
    int16_t largest = 0;
    // With last at 255, a uint8_t counter would wrap to 0 and never end the loop.
    for (int16_t c = first; c <= last; ++c) {
        const uint8_t code = static_cast<uint8_t>(c);
        const int16_t value = measure(&code, 1);
        if (value > largest) largest = value;
    }
    return largest;
}

}  // namespace

CommonSize current_font_common_size() {
    const std::span<const GlyphBlockRange> blocks = font_file_blocks(font_full_set());
    const int16_t first = blocks.front().first;
    const int16_t last = blocks.back().last;
    return {largest_in_range(font_text_width, first, last),
            largest_in_range(font_text_height, first, last)};
}

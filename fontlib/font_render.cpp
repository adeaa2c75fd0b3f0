#include <algorithm>
#include <cstring>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "fontlib/text_scan.h"
#include "graphics/gfx.h"

namespace {

// Moves the cursor left by the share of the text's width that h_justify
// asks for. Product and halving are unsigned 16-bit, so centring a text of
// width 0 moves the cursor 32,767 columns left.
void justify_horizontally(const uint8_t* text, int16_t count) {
    const uint16_t total = static_cast<uint16_t>(font_text_width(text, count));
    const uint32_t product = uint32_t{static_cast<uint16_t>(font_state.h_justify + 1)} *
                             static_cast<uint16_t>(total - 1);
    const uint16_t shift = static_cast<uint16_t>(static_cast<uint16_t>(product) / 2);
    graphics_state.cursor_x = static_cast<int16_t>(graphics_state.cursor_x - shift);
}

// Moves the cursor down by the share of the height between the tallest
// glyph's top and the baseline that v_justify asks for (signed, halving
// toward minus infinity).
void justify_vertically(const uint8_t* text, int16_t count) {
    const int16_t span =
        static_cast<int16_t>(font_text_height(text, count) - 1 - font_state.baseline_drop);
    const int16_t product = static_cast<int16_t>((font_state.v_justify + 1) * span);
    graphics_state.cursor_y = static_cast<int16_t>(graphics_state.cursor_y + (product >> 1));
}

}  // namespace

int16_t font_render(const uint8_t* text, int16_t count) {
    if (count <= 0 || font_state.current_slot == 0) return 0;
    const int16_t caller_y = graphics_state.cursor_y;

    // A longer string is cut at the copy's end.
    const int16_t length = std::min(count, static_cast<int16_t>(font_state.render_copy.size()));
    std::memcpy(font_state.render_copy.data(), text, static_cast<size_t>(length));
    const uint8_t* copy = font_state.render_copy.data();

    // The glyph images' bottom rows go on cursor_y from here on.
    graphics_state.cursor_y =
        static_cast<int16_t>(graphics_state.cursor_y + font_state.baseline_drop);
    if (font_state.h_justify >= 0) justify_horizontally(copy, length);
    if (font_state.v_justify >= 0) justify_vertically(copy, length);
    const int16_t underline_row = static_cast<int16_t>(
        graphics_state.cursor_y - font_state.baseline_drop + font_state.underline_offset);

    bool underlining = false;
    int16_t underline_start = 0;
    int at = 0;
    TextItem item;
    while (next_text_item(copy, length, at, item)) {
        if (!item.escape) {
            const GlyphView glyph = font_glyph(item.value);
            gfx_stamp_mask(glyph.image, glyph_stride(glyph.width), glyph.height);
            graphics_state.cursor_x = static_cast<int16_t>(graphics_state.cursor_x + glyph.width +
                                                           font_state.char_spacing);
        } else if (item.value == underline_escape) {
            // The underline ends at the last column of the last glyph drawn.
            if (underlining)
                gfx_fill_box(
                    underline_start,
                    static_cast<int16_t>(graphics_state.cursor_x - font_state.char_spacing - 1),
                    underline_row, underline_row);
            else
                underline_start = graphics_state.cursor_x;
            underlining = !underlining;
        } else {
            gfx_select_color(item.value);
        }
    }

    graphics_state.cursor_y = caller_y;
    return 0;
}

#pragma once
// The font library's one process-wide state: the loaded fonts, the current
// font and the render settings.

#include <array>
#include <cstdint>

#include "fontlib/font_file.h"
#include "fontlib/font_refusal.h"

// One block of glyphs in its memory area: N widths, N heights, then N slots
// of slot_bytes bytes, as in the file except that each image is stored
// bottom row first.
struct GlyphBlock {
    uint8_t* bytes = nullptr;
};

// slot_word bit 15: the slot holds a quarter of a 256-glyph font.
inline constexpr uint16_t full_set_flag = 0x8000;

struct FontSlot {
    uint16_t slot_word = 0;  // 0 when free, else slot_bytes and full_set_flag
    GlyphBlock slot_block{};
};

// Slots are numbered 1 to 32; slot s is entry s - 1.
using FontSlotTable = std::array<FontSlot, 32>;

struct FontState {
    FontSlotTable slots{};
    int16_t current_slot = 0;        // first slot of the current font; 0 before a load
    uint16_t current_slot_word = 0;  // the current font's slot_word
    GlyphBlock current_block{};      // the current font's first block
    FontHeader current_header{};     // the current font's header, as in its file
    int16_t baseline_drop = 0;       // blank rows under the current font's letter A
    FontRefusalDetail refusal{};     // why the last load failed

    // Render settings.
    int16_t char_spacing = 0;                // pixels added after every glyph
    int16_t underline_offset = 2;            // rows from the baseline down to the underline
    int8_t h_justify = -1;                   // <0: cursor is the left end; 0: centre; 1: right end
    int8_t v_justify = -1;                   // <0: cursor row is the baseline; 0: centre; 1: top
    std::array<uint8_t, 258> render_copy{};  // the string font_render draws from
};

extern FontState font_state;

// Back to program start: no font loaded, settings at their start values.
// The blocks of earlier loads go back to the memory service; blocks it has
// already taken back with a reset of the PC are not freed again.
void font_reset_state();

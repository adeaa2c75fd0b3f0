#pragma once
// The font library's one process-wide state: the loaded fonts, the current
// font and the render settings.

#include <array>
#include <cstdint>

// The two bytes at the start of every font file.
struct FontHeader {
    uint8_t set_and_row_bytes = 0;  // bit 7: 256 glyphs; bits 0..6: row_bytes
    uint8_t slot_rows = 0;          // rows of every glyph's bitmap slot
};

inline bool header_full_set(FontHeader header) {
    return (header.set_and_row_bytes & 0x80) != 0;
}
inline uint8_t header_row_bytes(FontHeader header) {
    return static_cast<uint8_t>(header.set_and_row_bytes & 0x7F);
}
// Bytes of every glyph's bitmap slot.
inline uint16_t header_slot_bytes(FontHeader header) {
    return static_cast<uint16_t>(header_row_bytes(header) * header.slot_rows);
}

// Glyphs in one block: one block of codes 32..127, or four of 64 codes each.
inline constexpr uint16_t short_set_glyphs = 96;
inline constexpr uint16_t full_set_glyphs = 64;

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
    int16_t baseline_drop = 0;       // blank rows under the current font's letter A

    // Render settings.
    int16_t char_spacing = 0;                // pixels added after every glyph
    int16_t underline_offset = 2;            // rows from the baseline down to the underline
    int8_t h_justify = -1;                   // <0: cursor is the left end; 0: centre; 1: right end
    int8_t v_justify = -1;                   // <0: cursor row is the baseline; 0: centre; 1: top
    std::array<uint8_t, 258> render_copy{};  // the string font_render draws from
};

extern FontState font_state;

// Back to program start: no font loaded, settings at their start values.
// The blocks of earlier loads go back to the memory service, so tests call
// this before pc_reset() to start from clean memory counters.
void font_reset_state();

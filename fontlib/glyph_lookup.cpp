/*
 * Turns a character code into a block and an index, then finds the glyph's parts by offsets within
 * that block.
 */
#include "fontlib/glyph_lookup.h"

GlyphView block_glyph(GlyphBlock block, uint16_t glyphs, uint16_t slot_bytes, uint16_t index) {
    return {
        .width = block.bytes[block_width_offset(index)],
        .height = block.bytes[block_height_offset(glyphs, index)],
        .image = block.bytes + block_slot_offset(glyphs, slot_bytes, index),
    };
}

GlyphView font_glyph(uint8_t code) {
    // The flag shares this word with the slot size.
    const uint16_t slot_bytes = font_state.current_slot_word & ~full_set_flag;
    if (font_state.current_slot_word & full_set_flag) {
        // Code 130 is glyph 2 of the block at slots[current_slot + 1].
        const FontSlot& slot = font_state.slots[font_state.current_slot - 1 + code / 64];
        return block_glyph(slot.slot_block, full_set_glyphs, slot_bytes, code % 64);
    }
    if (code < 32 || code > 127) return {};
    return block_glyph(font_state.current_block, short_set_glyphs, slot_bytes,
                       static_cast<uint16_t>(code - 32));
}

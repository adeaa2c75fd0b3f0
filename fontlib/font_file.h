#pragma once
// The VTB/VTM font file: two header bytes, then the glyph blocks in code
// order. A block of N glyphs holds N widths, then N heights, then N bitmap
// slots of row_bytes x slot_rows bytes; each image lies top row first at the
// glyph's own stride, (width + 7) / 8 bytes, and the slot is zero after it.
// A proportional (VTB) and a fixed-pitch (VTM) font differ only in values.

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/byte_sink.h"

// The bits of a row's last byte that lie within a width of at least 1: a
// row's bits past the width are 0 in a written font.
inline uint8_t last_byte_mask(unsigned width) {
    return static_cast<uint8_t>(0xFF00 >> ((width - 1) % 8 + 1));
}

// The two bytes at the start of every font file.
struct FontHeader {
    uint8_t set_and_row_bytes = 0;  // bit 7: 256 glyphs; bits 0..6: row_bytes
    uint8_t slot_rows = 0;          // rows of every glyph's bitmap slot
};

inline constexpr uint8_t full_set_bit = 0x80;

inline FontHeader font_header(uint8_t row_bytes, uint8_t slot_rows, bool full_set) {
    return {static_cast<uint8_t>(row_bytes | (full_set ? full_set_bit : 0)), slot_rows};
}
inline bool header_full_set(FontHeader header) {
    return (header.set_and_row_bytes & full_set_bit) != 0;
}
inline uint8_t header_row_bytes(FontHeader header) {
    return static_cast<uint8_t>(header.set_and_row_bytes & ~full_set_bit);
}
// Bytes of every glyph's bitmap slot.
inline uint16_t header_slot_bytes(FontHeader header) {
    return static_cast<uint16_t>(header_row_bytes(header) * header.slot_rows);
}

// Glyphs in one block: one block of codes 32..127, or four of 64 codes each.
inline constexpr uint16_t short_set_glyphs = 96;
inline constexpr uint16_t full_set_glyphs = 64;

inline uint16_t block_glyphs(bool full_set) {
    return full_set ? full_set_glyphs : short_set_glyphs;
}
inline int block_count(bool full_set) { return full_set ? 4 : 1; }
// 32 bits: a block may exceed 64 KiB.
inline uint32_t block_bytes(FontHeader header) {
    return (uint32_t{header_slot_bytes(header)} + 2) * block_glyphs(header_full_set(header));
}

// Where glyph `index` of a block of `glyphs` glyphs keeps its width, its
// height and its slot, from the start of the block.
inline uint32_t block_width_offset(uint16_t index) { return index; }
inline uint32_t block_height_offset(uint16_t glyphs, uint16_t index) {
    return uint32_t{glyphs} + index;
}
inline uint32_t block_slot_offset(uint16_t glyphs, uint16_t slot_bytes, uint16_t index) {
    return 2u * glyphs + uint32_t{index} * slot_bytes;
}

// The codes of one block, first and last.
struct GlyphBlockRange {
    int16_t first;
    int16_t last;
};

// In file order: 32..127 for a font of 96 glyphs, four blocks of 64 from
// code 0 for a font of 256.
std::span<const GlyphBlockRange> font_file_blocks(bool full_set);

// One glyph as it goes into its block: image_bytes bytes of image, top row
// first; what does not fit the slot is cut off, what is left of the slot is
// written as zeros.
struct FileGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    const uint8_t* image = nullptr;
    size_t image_bytes = 0;
};

void font_write_header(const ByteSink& sink, FontHeader header);
// One block: every width, every height, then every slot of slot_bytes bytes.
void font_write_block(const ByteSink& sink, uint16_t slot_bytes, std::span<const FileGlyph> glyphs);

// Whether the current font, as the loader read it, holds 256 glyphs.
bool font_full_set();

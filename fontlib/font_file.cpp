#include "fontlib/font_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "fontlib/font_state.h"

namespace {

constexpr GlyphBlockRange blocks_of_96[] = {{32, 127}};
constexpr GlyphBlockRange blocks_of_256[] = {{0, 63}, {64, 127}, {128, 191}, {192, 255}};

}  // namespace

std::span<const GlyphBlockRange> font_file_blocks(bool full_set) {
    if (full_set) return blocks_of_256;
    return blocks_of_96;
}

void font_write_header(const ByteSink& sink, FontHeader header) {
    sink_write_byte(sink, header.set_and_row_bytes);
    sink_write_byte(sink, header.slot_rows);
}

void font_write_block(const ByteSink& sink, uint16_t slot_bytes,
                      std::span<const FileGlyph> glyphs) {
    for (const FileGlyph& glyph : glyphs) sink_write_byte(sink, glyph.width);
    for (const FileGlyph& glyph : glyphs) sink_write_byte(sink, glyph.height);
    // Each slot is put together, its image then zeros, and written in one
    // piece (pieces of a slot larger than the buffer): one write a glyph.
    std::array<uint8_t, 512> piece;
    for (const FileGlyph& glyph : glyphs) {
        const size_t image = std::min<size_t>(glyph.image_bytes, slot_bytes);
        for (size_t at = 0; at < slot_bytes; at += piece.size()) {
            const size_t count = std::min<size_t>(piece.size(), slot_bytes - at);
            const size_t from_image = image > at ? std::min(count, image - at) : 0;
            if (from_image > 0) std::memcpy(piece.data(), glyph.image + at, from_image);
            std::memset(piece.data() + from_image, 0, count - from_image);
            sink_write_block(sink, piece.data(), count);
        }
    }
}

bool font_full_set() { return (font_state.current_slot_word & full_set_flag) != 0; }

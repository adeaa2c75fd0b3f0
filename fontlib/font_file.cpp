#include "fontlib/font_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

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
    // The block is put together in pieces, each written once it is full:
    // a few writes a block, not one a byte or a glyph.
    std::array<uint8_t, 2048> piece;
    size_t used = 0;
    // Appends count bytes, or count zeros where bytes is null.
    const auto put = [&](const uint8_t* bytes, size_t count) {
        while (count > 0) {
            if (used == piece.size()) sink_write_block(sink, piece.data(), std::exchange(used, 0));
            const size_t taken = std::min(count, piece.size() - used);
            if (bytes) {
                std::memcpy(piece.data() + used, bytes, taken);
                bytes += taken;
            } else
                std::memset(piece.data() + used, 0, taken);
            used += taken;
            count -= taken;
        }
    };
    for (const FileGlyph& glyph : glyphs) put(&glyph.width, 1);
    for (const FileGlyph& glyph : glyphs) put(&glyph.height, 1);
    // Each slot its image, what fits of it, then zeros.
    for (const FileGlyph& glyph : glyphs) {
        const size_t image = std::min<size_t>(glyph.image_bytes, slot_bytes);
        put(glyph.image, image);
        put(nullptr, slot_bytes - image);
    }
    sink_write_block(sink, piece.data(), used);
}

bool font_full_set() { return (font_state.current_slot_word & full_set_flag) != 0; }

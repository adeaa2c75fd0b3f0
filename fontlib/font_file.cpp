#include "fontlib/font_file.h"

#include <algorithm>
#include <array>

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
    static constexpr std::array<uint8_t, 256> zeros{};
    for (const FileGlyph& glyph : glyphs) {
        const size_t image = std::min<size_t>(glyph.image_bytes, slot_bytes);
        sink_write_block(sink, glyph.image, image);
        for (size_t left = slot_bytes - image; left > 0;) {
            const size_t count = std::min(left, zeros.size());
            sink_write_block(sink, zeros.data(), count);
            left -= count;
        }
    }
}

bool font_full_set() { return (font_state.current_slot_word & full_set_flag) != 0; }

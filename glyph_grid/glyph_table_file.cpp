#include "glyph_grid/glyph_table_file.h"

#include <array>

void font_write_glyph_table(const ByteSink& sink, FontHeader header, const GlyphTable& table) {
    font_write_header(sink, header);
    std::array<FileGlyph, short_set_glyphs> glyphs{};
    for (const GlyphBlockRange& block : font_file_blocks(header_full_set(header))) {
        size_t count = 0;
        for (int16_t c = block.first; c <= block.last; ++c) {
            const GlyphRecord& record = table[static_cast<size_t>(c)];
            glyphs[count++] = {static_cast<uint8_t>(record.width & 0xFF),
                               static_cast<uint8_t>(record.height & 0xFF), record.bitmap,
                               sizeof record.bitmap};
        }
        font_write_block(sink, header_slot_bytes(header), std::span(glyphs.data(), count));
    }
}

/*
 * Lets the header alone decide the glyph set and the slot size, so glyphs of codes outside its
 * blocks are passed over.
 */
#include "glyph_grid/glyph_table_file.h"

#include <span>

void font_write_file_glyphs(const ByteSink& sink, FontHeader header,
                            const std::array<FileGlyph, 256>& glyphs) {
    font_write_header(sink, header);
    for (const GlyphBlockRange& block : font_file_blocks(header_full_set(header)))
        font_write_block(sink, header_slot_bytes(header),
                         std::span(glyphs.data() + block.first,
                                   static_cast<size_t>(block.last - block.first + 1)));
}

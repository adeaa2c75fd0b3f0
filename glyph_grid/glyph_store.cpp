/*
 * Hands out bitmap room from one array by moving used forward, and turns the stored glyphs into
 * the file writer's view of them. That view points into the store's bitmaps, with nothing copied
 * here.
 */
#include "glyph_grid/glyph_store.h"

#include <cassert>

#include "glyph_grid/glyph_table_file.h"

uint8_t* glyph_store_room(GlyphStore& store, uint8_t code, int bytes) {
    assert(bytes >= 0 && bytes <= static_cast<int>(sizeof GlyphRecord::bitmap));
    StoredGlyph& glyph = store.glyphs[code];
    glyph.start = store.used;
    glyph.bytes = static_cast<uint16_t>(bytes);
    store.used += glyph.bytes;
    assert(store.used <= store.bitmaps.size());
    return store.bitmaps.data() + glyph.start;
}

void glyph_store_clear(GlyphStore& store) {
    store.glyphs = {};
    // The old bitmap bytes stay, as the caller overwrites all the room it is given.
    store.used = 0;
}

void font_write_glyph_store(const ByteSink& sink, FontHeader header, const GlyphStore& store) {
    std::array<FileGlyph, 256> glyphs;
    for (size_t c = 0; c < glyphs.size(); ++c) {
        const StoredGlyph& glyph = store.glyphs[c];
        glyphs[c] = {static_cast<uint8_t>(glyph.width & 0xFF),
                     static_cast<uint8_t>(glyph.height & 0xFF), store.bitmaps.data() + glyph.start,
                     glyph.bytes};
    }
    font_write_file_glyphs(sink, header, glyphs);
}

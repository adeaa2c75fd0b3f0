#include "glyph_grid/glyph_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "glyph_grid/glyph_table_file.h"

namespace {

// The file full-size records write: each record's whole bitmap given to the
// writer, which fills it out to its slot.
void write_records(const ByteSink& sink, FontHeader header, const GlyphTable& table) {
    std::array<FileGlyph, 256> glyphs;
    for (size_t c = 0; c < glyphs.size(); ++c)
        glyphs[c] = {static_cast<uint8_t>(table[c].width), static_cast<uint8_t>(table[c].height),
                     table[c].bitmap, sizeof table[c].bitmap};
    font_write_file_glyphs(sink, header, glyphs);
}

// The packed glyphs write the file that full-size records of the same
// glyphs write: each bitmap filled out to its slot with zeros, from an
// empty one to one as long as a record's.
TEST(GlyphStore, WritesTheFileOfTheSameRecords) {
    static GlyphTable table{};
    static GlyphStore store{};
    for (int code = 0; code < 256; ++code) {
        const int bytes = code == 200 ? 384 : code % 7 * 3;
        table[code].width = static_cast<int16_t>(code % 9 + 1);
        table[code].height = static_cast<int16_t>(code % 4 + 1);
        store.glyphs[code] = {table[code].width, table[code].height};
        uint8_t* room = glyph_store_room(store, static_cast<uint8_t>(code), bytes);
        for (int i = 0; i < bytes; ++i)
            room[i] = table[code].bitmap[i] = static_cast<uint8_t>(code * 31 + i);
    }
    for (bool full_set : {false, true})
        for (uint8_t row_bytes : {uint8_t{1}, uint8_t{8}}) {
            const FontHeader header = font_header(row_bytes, 48, full_set);
            std::vector<uint8_t> from_table, from_store;
            write_records(memory_sink(from_table), header, table);
            font_write_glyph_store(memory_sink(from_store), header, store);
            EXPECT_EQ(from_store, from_table) << full_set << " " << int{row_bytes};
        }
    glyph_store_clear(store);
    EXPECT_EQ(store.used, 0u);
    EXPECT_TRUE(std::all_of(store.glyphs.begin(), store.glyphs.end(),
                            [](const StoredGlyph& glyph) { return glyph.bytes == 0; }));
}

}  // namespace

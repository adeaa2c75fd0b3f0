/*
 * Takes packed glyphs through a whole round trip: stored, written to memory, saved to a temporary
 * file, opened by the font library and looked up by code. Both glyph sets run in one test, so the
 * library and the static store are reset at the start of each pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "glyph_grid/glyph_store.h"
#include "testing/temp_files.h"
#include "testing/world_test.h"

namespace {

using GlyphTableFile = WorldTest;

// What a tool writes from its stored glyphs is a font the library loads,
// with the glyph set the loader read from the header.
TEST_F(GlyphTableFile, AGlyphStoreWritesEveryBlockOfItsSet) {
    for (bool full_set : {false, true}) {
        SCOPED_TRACE(full_set ? "256 glyphs" : "96 glyphs");
        reset_shared_libraries();
        static GlyphStore store{};
        glyph_store_clear(store);
        for (int code = 0; code < 256; ++code) {
            // Widths 1 to 9 fit the header's 2-byte rows, and heights 1 to 4 its 4 rows. Code 65
            // gets 3 by 2, since 65 % 9 is 2 and 65 % 4 is 1.
            store.glyphs[code] = {static_cast<int16_t>(code % 9 + 1),
                                  static_cast<int16_t>(code % 4 + 1)};
            *glyph_store_room(store, static_cast<uint8_t>(code), 1) = 0x80;
        }
        std::vector<uint8_t> bytes;
        font_write_glyph_store(memory_sink(bytes), font_header(2, 4, full_set), store);
        EXPECT_EQ(bytes.size(), 2 + size_t{block_bytes(font_header(2, 4, full_set))} *
                                        static_cast<size_t>(block_count(full_set)));

        TempFile file(bytes);
        ASSERT_NE(font_open_file(file.path()), 0);
        EXPECT_EQ(font_full_set(), full_set);
        for (const GlyphBlockRange& block : font_file_blocks(full_set))
            for (int code = block.first; code <= block.last; ++code) {
                const GlyphView glyph = font_glyph(static_cast<uint8_t>(code));
                EXPECT_EQ(glyph.width, code % 9 + 1) << code;
                EXPECT_EQ(glyph.height, code % 4 + 1) << code;
            }
    }
}

}  // namespace

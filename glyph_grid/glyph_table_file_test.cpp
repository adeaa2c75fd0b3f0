#include "glyph_grid/glyph_table_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "testing/temp_files.h"
#include "testing/world_test.h"

namespace {

using GlyphTableFile = WorldTest;

// What a tool writes from its records is a font the library loads, with the
// glyph set the loader read from the header.
TEST_F(GlyphTableFile, AGlyphTableWritesEveryBlockOfItsSet) {
    for (bool full_set : {false, true}) {
        SCOPED_TRACE(full_set ? "256 glyphs" : "96 glyphs");
        reset_shared_libraries();
        GlyphTable table{};
        for (int code = 0; code < 256; ++code) {
            table[code].width = static_cast<int16_t>(code % 9 + 1);
            table[code].height = static_cast<int16_t>(code % 4 + 1);
            table[code].bitmap[0] = 0x80;
        }
        std::vector<uint8_t> bytes;
        font_write_glyph_table(memory_sink(bytes), font_header(2, 4, full_set), table);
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

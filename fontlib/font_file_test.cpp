#include "fontlib/font_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "testing/world_test.h"

namespace {

using FontFile = WorldTest;

TEST_F(FontFile, TheHeaderCarriesTheRowLengthAndTheGlyphSetBit) {
    const FontHeader full = font_header(5, 9, true);
    EXPECT_EQ(full.set_and_row_bytes, 0x85);
    EXPECT_EQ(full.slot_rows, 9);
    EXPECT_TRUE(header_full_set(full));
    EXPECT_EQ(header_row_bytes(full), 5);
    EXPECT_EQ(header_slot_bytes(full), 45);
    EXPECT_EQ(block_bytes(full), 47u * 64);

    const FontHeader short_set = font_header(127, 255, false);
    EXPECT_EQ(short_set.set_and_row_bytes, 0x7F);
    EXPECT_FALSE(header_full_set(short_set));
    EXPECT_EQ(block_bytes(short_set), (127u * 255 + 2) * 96);
}

TEST_F(FontFile, ABlockIsWidthsHeightsThenSlotsCutAndZeroFilled) {
    const uint8_t long_image[] = {1, 2, 3, 4, 5};
    const uint8_t short_image[] = {9};
    const FileGlyph glyphs[] = {{8, 5, long_image, 5}, {3, 1, short_image, 1}, {0, 0, nullptr, 0}};
    std::vector<uint8_t> bytes;
    font_write_block(memory_sink(bytes), 3, glyphs);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{8, 3, 0, 5, 1, 0, 1, 2, 3, 9, 0, 0, 0, 0, 0}));
    EXPECT_EQ(block_width_offset(1), 1u);
    EXPECT_EQ(block_height_offset(3, 1), 4u);
    EXPECT_EQ(block_slot_offset(3, 3, 1), 9u);
}

// What a tool writes from its records is a font the library loads, with the
// glyph set the loader read from the header.
TEST_F(FontFile, AGlyphTableWritesEveryBlockOfItsSet) {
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

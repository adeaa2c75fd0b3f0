#include "fontlib/font_file.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace

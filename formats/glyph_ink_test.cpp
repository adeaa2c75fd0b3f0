#include "formats/glyph_ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The ink box the slow way, one pixel at a time.
GlyphInk ink_by_pixel(const BitmapGlyph& glyph) {
    GlyphInk ink;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column) {
            if (!glyph_pixel(glyph, column, row)) continue;
            if (!ink.any) ink = {true, column, column, row, row};
            ink.first_column = std::min(ink.first_column, column);
            ink.last_column = std::max(ink.last_column, column);
            ink.last_row = row;
        }
    return ink;
}

// Glyphs of rows of one number (up to 64 pixels) and of several, now and
// then with blank rows at either end, sparse ink that reaches the box's
// edges late or never, and stray bits past the width, which are no pixels.
TEST(GlyphInk, FindsTheInkBoxOfEveryGlyph) {
    std::mt19937 random(11);
    for (const int width : {1, 3, 8, 9, 17, 33, 57, 63, 64, 65, 71, 130})
        for (int height = 0; height <= 9; height += 3)
            for (int k = 0; k < 8; ++k) {
                BitmapGlyph glyph{.width = width, .height = height, .bits = {}};
                glyph.bits.resize(static_cast<size_t>(glyph_row_bytes(glyph) * height));
                for (uint8_t& byte : glyph.bits)
                    byte = static_cast<uint8_t>(random() & (k % 3 == 0 ? 0xff : 0x01 << (k % 8)));
                if (k == 4 && height > 0)
                    std::fill(glyph.bits.begin(), glyph.bits.begin() + glyph_row_bytes(glyph),
                              uint8_t{0});
                if (k == 5 && height > 0)
                    std::fill(glyph.bits.end() - glyph_row_bytes(glyph), glyph.bits.end(),
                              uint8_t{0});
                const GlyphInk expected = ink_by_pixel(glyph);
                const GlyphInk found = glyph_ink(glyph);
                ASSERT_EQ(found.any, expected.any) << width << "x" << height << " " << k;
                EXPECT_EQ(found.first_column, expected.first_column) << width << " " << k;
                EXPECT_EQ(found.last_column, expected.last_column) << width << " " << k;
                EXPECT_EQ(found.first_row, expected.first_row) << width << " " << k;
                EXPECT_EQ(found.last_row, expected.last_row) << width << " " << k;
            }
}

}  // namespace

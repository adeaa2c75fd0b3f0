#include "fontscale/ink_grid.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

// Glyphs of every width from 1 to 20 (whole bytes and partial ones) and
// around 64 and 128 (rows of more than one word of bits), a few heights, blank rows at either end
// now and then, and stray bits past the width, which are no pixels.
std::vector<BitmapGlyph> random_glyphs() {
    std::mt19937 random(7);
    std::vector<BitmapGlyph> glyphs;
    std::vector<int> widths(20);
    std::iota(widths.begin(), widths.end(), 1);
    widths.insert(widths.end(), {57, 63, 64, 65, 71, 127, 128, 129, 135});
    for (const int width : widths)
        for (int height = 0; height <= 6; ++height)
            for (int k = 0; k < 6; ++k) {
                BitmapGlyph glyph{
                    .left = k - 3, .bottom = k - 2, .width = width, .height = height, .bits = {}};
                glyph.bits.resize(static_cast<size_t>(glyph_row_bytes(glyph) * height));
                for (uint8_t& byte : glyph.bits)
                    byte = static_cast<uint8_t>(random() & (k % 2 ? 0x11 : 0xff));
                if (k == 4 && height > 0)
                    std::fill_n(glyph.bits.begin(), glyph_row_bytes(glyph), uint8_t{0});
                glyphs.push_back(glyph);
            }
    return glyphs;
}

// The pixels and their rows the slow way, one pixel at a time.
bool inked(const BitmapGlyph& glyph, int x, int b) {
    const int column = x - glyph.left;
    const int row = glyph.bottom + glyph.height - 1 - b;
    return column >= 0 && column < glyph.width && row >= 0 && row < glyph.height &&
           glyph_pixel(glyph, column, row);
}

InkRows rows_by_pixel(const BitmapGlyph& glyph) {
    InkRows rows;
    for (int b = glyph.bottom; b < glyph.bottom + glyph.height; ++b)
        for (int x = glyph.left; x < glyph.left + glyph.width; ++x)
            if (inked(glyph, x, b)) {
                if (rows.low == rows.high) rows.low = b;
                rows.high = b + 1;
            }
    return rows;
}

TEST(InkGrid, GlyphsAndGridsHoldTheSamePixels) {
    for (const BitmapGlyph& glyph : random_glyphs()) {
        const InkGrid grid = grid_of_glyph(glyph);
        BitmapGlyph back;
        put_grid_in_glyph(grid, back);
        const InkRows rows = rows_by_pixel(glyph);
        for (const InkRows& found : {ink_rows(grid), glyph_ink_rows(glyph)}) {
            EXPECT_EQ(found.low, rows.low);
            EXPECT_EQ(found.high, rows.high);
        }
        for (int b = glyph.bottom - 1; b <= glyph.bottom + glyph.height; ++b)
            for (int x = glyph.left - 1; x <= glyph.left + glyph.width; ++x) {
                ASSERT_EQ(grid_ink(grid, x, b), inked(glyph, x, b)) << glyph.width;
                ASSERT_EQ(inked(back, x, b), inked(glyph, x, b)) << glyph.width;
            }
        // Cut to the ink, with nothing past the width.
        EXPECT_EQ(back.height, rows.high - rows.low);
        if (back.width > 0) {
            const int spare = glyph_row_bytes(back) * 8 - back.width;
            for (int row = 0; row < back.height; ++row)
                EXPECT_EQ(back.bits[static_cast<size_t>((row + 1) * glyph_row_bytes(back) - 1)] &
                              ((1 << spare) - 1),
                          0);
        }
    }
}

}  // namespace

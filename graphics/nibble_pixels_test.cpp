#include "graphics/nibble_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row of 100 pixels (50 bytes) whose neighbours differ.
std::vector<uint8_t> painted_row() {
    std::vector<uint8_t> row(50);
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 37 + 11);
    return row;
}

std::vector<uint8_t> pixels_of(const std::vector<uint8_t>& row) {
    std::vector<uint8_t> pixels(row.size() * 2);
    for (size_t x = 0; x < pixels.size(); ++x)
        pixels[x] = NibblePixels::get(row.data(), static_cast<int>(x));
    return pixels;
}

}  // namespace

// Every start column, odd and even, and every length across the 32-pixel
// steps and their tails: exactly the pixels of the run are written or read,
// and their neighbours, the other nibble of a shared byte above all, stay;
// the high bits of the bytes packed are dropped.
TEST(NibblePixels, RunsTouchTheirOwnPixelsOnly) {
    const std::vector<uint8_t> before = painted_row();
    const std::vector<uint8_t> before_pixels = pixels_of(before);
    for (int x = 0; x < 4; ++x) {
        for (int count = 0; x + count <= 100; ++count) {
            SCOPED_TRACE(testing::Message() << "x " << x << " count " << count);
            std::vector<uint8_t> in(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                in[static_cast<size_t>(i)] = static_cast<uint8_t>(0xF0 | (i * 5 + 3));
            std::vector<uint8_t> expected = before_pixels;
            for (int i = 0; i < count; ++i)
                expected[static_cast<size_t>(x + i)] = (i * 5 + 3) & 0x0F;

            std::vector<uint8_t> row = before;
            pack_nibbles(in.data(), row.data(), x, count);
            EXPECT_EQ(pixels_of(row), expected);

            std::vector<uint8_t> out(static_cast<size_t>(count) + 1, 0xAA);
            unpack_nibbles(before.data(), x, out.data(), count);
            EXPECT_EQ(
                std::vector<uint8_t>(out.begin(), out.end() - 1),
                std::vector<uint8_t>(before_pixels.begin() + x, before_pixels.begin() + x + count));
            EXPECT_EQ(out.back(), 0xAA);

            if (count == 0) continue;
            row = before;
            NibblePixels::fill(row.data(), x, x + count - 1, 9);
            expected = before_pixels;
            for (int i = 0; i < count; ++i) expected[static_cast<size_t>(x + i)] = 9;
            EXPECT_EQ(pixels_of(row), expected);
        }
    }
}

// The mask of a colour from any column, over more than one 64-pixel step.
TEST(NibblePixels, MatchSetsABitForEachPixelOfTheColour) {
    const std::vector<uint8_t> row = painted_row();
    const std::vector<uint8_t> pixels = pixels_of(row);
    for (int x = 0; x < 3; ++x) {
        const uint8_t colour = pixels[static_cast<size_t>(x) + 5];
        uint8_t mask[10];
        NibblePixels::match(row.data(), x, colour, mask, 10);
        for (int i = 0; i < 80; ++i)
            EXPECT_EQ(mask[i / 8] >> (7 - i % 8) & 1, pixels[static_cast<size_t>(x + i)] == colour)
                << "x " << x << " pixel " << i;
    }
}

// A stamp paints its set bits' pixels and leaves the others, from odd and
// even columns alike.
TEST(NibblePixels, StampPaintsTheSetBitsOnly) {
    const std::vector<uint8_t> before = painted_row();
    for (int x = 0; x < 4; ++x) {
        for (unsigned bits : {0x01u, 0x80u, 0x5Au, 0xA5u, 0xFFu}) {
            std::vector<uint8_t> row = before;
            NibblePixels::stamp_byte(row.data(), x, static_cast<uint8_t>(bits), 0x1C);
            std::vector<uint8_t> expected = pixels_of(before);
            for (int k = 0; k < 8; ++k)
                if (bits & (0x80u >> k)) expected[static_cast<size_t>(x + k)] = 0x0C;
            EXPECT_EQ(pixels_of(row), expected) << "x " << x << " bits " << bits;
        }
    }
}

// A box of rows read bottom row first, each by its step, through the loop
// chosen and through the AVX2 loop where the processor has it: every count
// of mask bytes across the 64-pixel steps and their tails, from even and odd
// columns, and a colour no pixel can have.
TEST(NibblePixels, MatchedRowsAreEachRowsMatch) {
    constexpr int pitch = 60;
    constexpr int rows = 3;
    std::vector<uint8_t> page(pitch * rows);
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 73 + i / 7);
    const uint8_t* bottom = page.data() + pitch * (rows - 1);
    for (int x = 0; x < 3; ++x) {
        for (int count = 1; x + 8 * count <= 2 * pitch; ++count) {
            for (uint8_t colour : {uint8_t{0x0B}, uint8_t{0x0F}, uint8_t{0x1B}}) {
                SCOPED_TRACE(testing::Message()
                             << "x " << x << " count " << count << " colour " << int{colour});
                std::vector<uint8_t> expected(static_cast<size_t>(count * rows));
                for (int r = 0; r < rows; ++r)
                    for (int i = 0; i < 8 * count; ++i)
                        if (NibblePixels::get(bottom - r * pitch, x + i) == colour)
                            expected[static_cast<size_t>(r * count + i / 8)] |=
                                static_cast<uint8_t>(0x80 >> i % 8);
                std::vector<uint8_t> out(expected.size(), 0xAA);
                match_nibble_rows(bottom, pitch, x, colour, out.data(), count, rows);
                EXPECT_EQ(out, expected);
                if (x % 2 || !wide_loops_chosen()) continue;
                out.assign(expected.size(), 0xAA);
                match_nibble_rows_wide(bottom, pitch, x, colour, out.data(), count, rows);
                EXPECT_EQ(out, expected) << "AVX2";
            }
        }
    }
}

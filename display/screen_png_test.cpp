/*
 * Encodes small pictures to PNG in memory, checks header bytes at their fixed offsets, and decodes
 * the result again to compare pixels. Input that must be refused is tried in both directions.
 */
#include "display/screen_png.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// PNG stores its integers most significant byte first. The caller makes sure that four bytes
// follow at.
uint32_t big_endian(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

ScreenImage three_by_two() {
    return {3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 85, 85, 255, 0, 0, 0, 170, 170, 170}};
}

}  // namespace

TEST(ScreenPng, WritesAn8BitRgbPngThatReadsBackUnchanged) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encode_screen_png(three_by_two(), &bytes));

    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4),
    // so the offsets read below all lie inside the vector.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(big_endian(bytes, 16), 3u);  // width
    EXPECT_EQ(big_endian(bytes, 20), 2u);  // height
    EXPECT_EQ(bytes[24], 8);               // bits per sample
    EXPECT_EQ(bytes[25], 2);               // colour type: RGB

    ScreenImage back;
    ASSERT_TRUE(read_screen_png(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgb, three_by_two().rgb);
}

TEST(ScreenPng, RefusesImagesItCannotEncodeAndBytesThatAreNoPng) {
    std::vector<uint8_t> bytes;
    ScreenImage short_pixels = three_by_two();
    // 17 bytes remain where 3 x 2 x 3 = 18 are needed, which the size check refuses.
    short_pixels.rgb.pop_back();
    EXPECT_FALSE(encode_screen_png(short_pixels, &bytes));
    EXPECT_FALSE(encode_screen_png(ScreenImage{}, &bytes));
    // A refused image leaves the output vector as it was.
    EXPECT_TRUE(bytes.empty());

    const uint8_t not_png[] = "GIF89a and so on";
    ScreenImage image;
    EXPECT_FALSE(read_screen_png(not_png, sizeof not_png, &image));
}

TEST(ScreenPng, AnIndexedPictureIsAPaletteImageOfItsColours) {
    std::array<uint8_t, 16 * 3> palette{};
    // Entry i is a red of 17 i, so index 2 reads back as 34, 0, 0. Entry 15 also gets full green,
    // which shows that channels are kept apart.
    for (int i = 0; i < 16; ++i) palette[3 * i] = static_cast<uint8_t>(i * 17);
    palette[3 * 15 + 1] = 255;
    const uint8_t indices[] = {0, 1, 15, 2, 15, 0};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encode_indexed_png(3, 2, indices, palette, &bytes));
    EXPECT_EQ(bytes[25], 3);  // colour type: palette

    ScreenImage back;
    ASSERT_TRUE(read_screen_png(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.rgb, (std::vector<uint8_t>{0, 0, 0, 17, 0, 0, 255, 255, 0, 34, 0, 0, 255, 255, 0,
                                              0, 0, 0}));
    EXPECT_FALSE(encode_indexed_png(0, 2, indices, palette, &bytes));
}

/*
 * Turns glyph pictures into font file bytes with font_file_bytes and checks them at offsets worked
 * out by hand. A short set stores its widths, then its heights, then its image slots; a full set
 * repeats that order for every 64 codes. Malformed pictures must throw, and a TempFile must take
 * its file with it.
 */
#include "testing/font_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

TEST(FontFileBytes, ShortSetPlacesCode65AtItsOffsets) {
    FontPicture font{
        .glyphs = {{'A', {"#####", "#...#", "#####"}}}, .row_bytes = 2, .slot_rows = 12};
    std::vector<uint8_t> file = font_file_bytes(font);

    // Two header bytes, then 96 codes with a width, a height and a 2 x 12 byte slot each. Code 65
    // is entry 33: width at 2 + 33, height at 98 + 33, slot at 194 + 33 * 24 = 986.
    ASSERT_EQ(file.size(), 2u + 96 * 26);
    EXPECT_EQ(file[0], 0x02);
    EXPECT_EQ(file[1], 0x0C);
    EXPECT_EQ(file[35], 5);   // width
    EXPECT_EQ(file[131], 3);  // height
    // A 5-pixel glyph has one byte per row, whatever row_bytes says; the
    // rest of its 24-byte slot is zero.
    std::vector<uint8_t> slot(file.begin() + 986, file.begin() + 986 + 24);
    std::vector<uint8_t> expected(24, 0);
    expected[0] = 0xF8;
    expected[1] = 0x88;
    expected[2] = 0xF8;
    EXPECT_EQ(slot, expected);
}

TEST(FontFileBytes, FullSetPlacesCode65InTheSecondBlock) {
    FontPicture font{.full_set = true,
                     .glyphs = {{0, {"#"}}, {'A', {"#.......", ".......#"}}, {255, {"##"}}},
                     .slot_rows = 8};
    std::vector<uint8_t> file = font_file_bytes(font);

    // A block takes 64 * (1 + 1 + 8) = 640 bytes, so the second starts at 642. Code 65 is its
    // entry 1, with its image at 642 + 128 + 8 = 778.
    ASSERT_EQ(file.size(), 2562u);
    EXPECT_EQ(file[0], 0x81);
    EXPECT_EQ(file[1], 0x08);
    EXPECT_EQ(file[2], 1);  // code 0 opens the first block
    EXPECT_EQ(file[643], 8);
    EXPECT_EQ(file[707], 2);
    EXPECT_EQ(file[778], 0x80);
    EXPECT_EQ(file[779], 0x01);
    EXPECT_EQ(file[780], 0x00);
    EXPECT_EQ(file[1922 + 63], 2);               // code 255's width, last block
    EXPECT_EQ(file[1922 + 128 + 63 * 8], 0xC0);  // and its image
}

TEST(FontFileBytes, DerivesTheHeaderFromTheWidestAndTallestGlyph) {
    FontPicture font{.glyphs = {{'a', {"#########"}}, {'b', {"#", "#", "#"}}}};
    std::vector<uint8_t> file = font_file_bytes(font);
    EXPECT_EQ(file[0], 2);
    EXPECT_EQ(file[1], 3);
}

TEST(FontFileBytes, RejectsMalformedPictures) {
    const std::vector<FontPicture> bad = {
        {.glyphs = {{10, {"#"}}}},                 // outside codes 32..127
        {.glyphs = {{'A', {"#"}}, {'A', {"#"}}}},  // listed twice
        {.glyphs = {{'A', {"#x"}}}},
        {.glyphs = {{'A', {"##", "#"}}}},
        {.glyphs = {{'A', {"#"}}}, .row_bytes = 128},
    };
    for (const FontPicture& font : bad) EXPECT_THROW(font_file_bytes(font), std::invalid_argument);
}

TEST(TempFile, HoldsTheBytesUntilDestroyed) {
    std::string path;
    {
        TempFile file({1, 2, 3});
        // path() points into the TempFile, so the name is copied to outlive it.
        path = file.path();
        std::ifstream in(path, std::ios::binary);
        std::vector<char> read{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(read, (std::vector<char>{1, 2, 3}));
    }
    EXPECT_FALSE(std::ifstream(path).good());
}

}  // namespace

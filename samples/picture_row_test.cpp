#include "samples/picture_row.h"

#include <gtest/gtest.h>

#include "formats/format_error.h"

namespace {

// A picture of one colour.
RgbaImage plain(int width, int height, uint8_t red) {
    RgbaImage picture{width, height, {}, {}};
    for (int i = 0; i < width * height; ++i)
        picture.rgba.insert(picture.rgba.end(), {red, 0, 0, 255});
    return picture;
}

}  // namespace

// Each picture at its place on the top row, the gap and the space under a
// shorter one in the first picture's top-left colour.
TEST(PictureRow, PlacesPicturesLeftToRightWithGaps) {
    const PaletteImage row = picture_row({plain(2, 1, 10), plain(1, 2, 20)}, 1);
    ASSERT_EQ(row.width, 4);
    ASSERT_EQ(row.height, 2);
    std::vector<uint8_t> reds;
    for (const uint8_t index : row.indices) reds.push_back(row.palette[index].red);
    EXPECT_EQ(reds, (std::vector<uint8_t>{10, 10, 10, 20, 10, 10, 10, 20}));
}

TEST(PictureRow, RefusesNoPicture) { EXPECT_THROW(picture_row({}, 1), FormatError); }

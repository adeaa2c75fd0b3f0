#include "vtfont/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/screen_png.h"
#include "graphics/mode_table.h"
#include "pc/adapter.h"
#include "testing/temp_files.h"

namespace {

struct PictureCase {
    int width, height, scale;
};

// Colour indices in runs of a few pixels, as a chart's lines and glyphs
// give, with the high bits a Page pixel may carry set in some.
Picture test_picture(int width, int height) {
    Picture picture{static_cast<int16_t>(width), static_cast<int16_t>(height), {}};
    uint32_t state = 12345;
    while (picture.pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        state = state * 1103515245 + 12345;
        picture.pixels.insert(picture.pixels.end(), state >> 28, static_cast<uint8_t>(state >> 8));
    }
    picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    return picture;
}

// The picture enlarged whole, a byte a pixel, and encoded at once by
// libpng's simplified interface.
std::vector<uint8_t> encoded_whole(const Picture& picture, int scale) {
    const int width = picture.width * scale, height = picture.height * scale;
    std::vector<uint8_t> indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices.push_back(
                picture.pixels[static_cast<size_t>(y / scale * picture.width + x / scale)] & 0x0F);
    std::array<uint8_t, 16 * 3> palette{};
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = dac_eight_bit(standard_palette[i]);
    std::vector<uint8_t> png;
    EXPECT_TRUE(encode_indexed_png(width, height, indices.data(), palette, &png));
    return png;
}

}  // namespace

// The rows are made and compressed one at a time: the bytes must be those
// of the whole picture encoded at once, whatever the scale, an odd width's
// half-filled last byte, and a picture of several IDAT chunks.
TEST(PicturePng, IsTheWholePictureEncodedAtOnce) {
    const std::filesystem::path directory = make_temp_directory("picture-png");
    const std::string out = (directory / "out.png").string();
    const PictureCase cases[] = {{1, 1, 1}, {3, 2, 1},   {5, 3, 3},    {7, 4, 8},
                                 {2, 9, 5}, {40, 24, 2}, {384, 96, 4}, {1, 300, 7}};
    for (const PictureCase& c : cases) {
        const Picture picture = test_picture(c.width, c.height);
        write_picture_png(picture, c.scale, out);
        EXPECT_EQ(read_file_bytes(out), encoded_whole(picture, c.scale))
            << c.width << " x " << c.height << " at " << c.scale;
    }
    std::filesystem::remove_all(directory);
}

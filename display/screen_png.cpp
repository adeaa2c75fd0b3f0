#include "display/screen_png.h"

#include <png.h>

#include <vector>

// libpng's simplified interface reports errors by its result instead of a
// long jump, which keeps it safe to call from C++.

namespace {

// The first call measures, the second encodes.
bool encode(png_image& header, const uint8_t* pixels, const void* colour_map,
            std::vector<uint8_t>* png) {
    header.version = PNG_IMAGE_VERSION;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&header, nullptr, &size, 0, pixels, 0, colour_map)) return false;
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&header, encoded.data(), &size, 0, pixels, 0, colour_map))
        return false;
    encoded.resize(size);
    *png = std::move(encoded);
    return true;
}

}  // namespace

bool encode_screen_png(const ScreenImage& image, std::vector<uint8_t>* png) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() !=
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return false;
    png_image header{};
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGB;
    return encode(header, image.rgb.data(), nullptr, png);
}

bool encode_indexed_png(int width, int height, const uint8_t* indices,
                        const std::array<uint8_t, 16 * 3>& palette, std::vector<uint8_t>* png) {
    if (width <= 0 || height <= 0) return false;
    png_image header{};
    header.width = static_cast<png_uint_32>(width);
    header.height = static_cast<png_uint_32>(height);
    header.format = PNG_FORMAT_RGB_COLORMAP;
    header.colormap_entries = 16;
    return encode(header, indices, palette.data(), png);
}

bool read_screen_png(const uint8_t* bytes, size_t count, ScreenImage* image) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&header, bytes, count)) return false;
    header.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(header));
    // Finishing frees libpng's part of header whatever the outcome.
    if (!png_image_finish_read(&header, nullptr, rgb.data(), 0, nullptr)) return false;
    image->width = static_cast<int>(header.width);
    image->height = static_cast<int>(header.height);
    image->rgb = std::move(rgb);
    return true;
}

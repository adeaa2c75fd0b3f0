#include "display/screen_png.h"

#include <png.h>

#include <memory>
#include <vector>

#include "display/shared_library.h"

// libpng's simplified interface reports errors by its result instead of a
// long jump, which keeps it safe to call from C++. It is loaded when a
// picture is first encoded or decoded, so that a run without snapshots
// loads none of it.

namespace {

struct PngLibrary {
    decltype(&png_image_write_to_memory) write_to_memory = nullptr;
    decltype(&png_image_begin_read_from_memory) begin_read_from_memory = nullptr;
    decltype(&png_image_finish_read) finish_read = nullptr;
};

const PngLibrary* png_library() {
    static const PngLibrary loaded = [] {
        PngLibrary found;
        void* library = ::dlopen("libpng16.so.16", RTLD_NOW | RTLD_LOCAL);
        if (library && find_symbol(library, "png_image_write_to_memory", found.write_to_memory) &&
            find_symbol(library, "png_image_begin_read_from_memory",
                        found.begin_read_from_memory) &&
            find_symbol(library, "png_image_finish_read", found.finish_read))
            return found;
        return PngLibrary{};
    }();
    return loaded.write_to_memory ? &loaded : nullptr;
}

// Encoded once, into room for the largest PNG the image can give; the room
// is left uninitialised, so that only the pages the PNG fills are touched.
bool encode(png_image& header, const uint8_t* pixels, const void* colour_map,
            std::vector<uint8_t>* png) {
    const PngLibrary* library = png_library();
    if (!library) return false;
    header.version = PNG_IMAGE_VERSION;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
    const auto room = std::make_unique_for_overwrite<uint8_t[]>(size);
    if (!library->write_to_memory(&header, room.get(), &size, 0, pixels, 0, colour_map))
        return false;
    png->assign(room.get(), room.get() + size);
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
    const PngLibrary* library = png_library();
    if (!library) return false;
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (!library->begin_read_from_memory(&header, bytes, count)) return false;
    header.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(header));
    // Finishing frees libpng's part of header whatever the outcome.
    if (!library->finish_read(&header, nullptr, rgb.data(), 0, nullptr)) return false;
    image->width = static_cast<int>(header.width);
    image->height = static_cast<int>(header.height);
    image->rgb = std::move(rgb);
    return true;
}

/*
 * Writes palette pictures as PNG and reads PNGs into 8-bit RGBA, with text entries carried both
 * ways, through libpng's function table. Each public call checks its input, creates the libpng
 * structs, and hands them to a helper that sets the jump point libpng's errors return to. The
 * helpers report the outcome as a value, so the structs are destroyed before a FormatError is
 * thrown. Two small functions then judge single pixels of a picture read.
 */
#include "formats/png_image.h"

#include <csetjmp>

#include "formats/format_error.h"
#include "formats/png_library.h"

namespace {

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
// below 0x80.
bool is_ascii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The smallest PNG palette depth that can index that many colours: 2 give 1 bit, 3 give 2, 5 give
// 4 and 17 give 8.
int bits_for(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    return colours <= 16 ? 4 : 8;
}

// What write_palette_png prepared for libpng, owned by it.
struct WriteJob {
    // The sink and picture are borrowed from the caller and must outlive the write.
    const ByteSink* sink;
    const PaletteImage* image;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;  // empty when every colour is opaque
    std::vector<png_text> texts;
    std::vector<png_bytep> rows;
};

// The vectors live in the caller's job because an error jumps back to setjmp without running
// destructors of what was built since. False means libpng gave up, perhaps after some bytes had
// gone to the sink.
bool run_write(png_structp png, png_infop info, WriteJob& job) {
    if (setjmp(libpng_jump_buffer(png))) return false;
    libpng_write_to(png, *job.sink);
    libpng().set_IHDR(png, info, static_cast<png_uint_32>(job.image->width),
                      static_cast<png_uint_32>(job.image->height), bits_for(job.colours.size()),
                      PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                      PNG_FILTER_TYPE_DEFAULT);
    libpng().set_PLTE(png, info, job.colours.data(), static_cast<int>(job.colours.size()));
    if (!job.alphas.empty())
        libpng().set_tRNS(png, info, job.alphas.data(), static_cast<int>(job.alphas.size()),
                          nullptr);
    if (!job.texts.empty())
        libpng().set_text(png, info, job.texts.data(), static_cast<int>(job.texts.size()));
    libpng().write_info(png, info);
    // The rows hold one index per byte; packing squeezes them to the header's depth, so at 4 bits
    // two pixels share a byte.
    libpng().set_packing(png);
    libpng().write_image(png, job.rows.data());
    libpng().write_end(png, nullptr);
    return true;
}

enum class ReadResult { read, failed, too_large };

// The picture and row pointers belong to the caller, so their memory is still released when libpng
// jumps out midway.
ReadResult run_read(png_structp png, png_infop info, PngSource& source, RgbaImage& image,
                    std::vector<png_bytep>& rows) {
    if (setjmp(libpng_jump_buffer(png))) return ReadResult::failed;
    libpng_read_from(png, source);
    // Set before the header is read, so that a side over the limit fails there, before pixel
    // memory is allocated.
    libpng().set_user_limits(png, largest_png_side, largest_png_side);
    libpng().read_info(png, info);
    const png_uint_32 width = libpng().get_image_width(png, info);
    const png_uint_32 height = libpng().get_image_height(png, info);
    // Stored before the area check, since read_png names the size when it refuses the picture.
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    if (int64_t{width} * height > largest_png_pixels) return ReadResult::too_large;
    // Together these turn palette, grey, 16-bit and transparent forms into four bytes a pixel,
    // with alpha 0xFF where the file has none. They must be requested before read_update_info,
    // which settles the row layout.
    libpng().set_expand(png);
    libpng().set_strip_16(png);
    libpng().set_gray_to_rgb(png);
    libpng().set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    libpng().set_interlace_handling(png);
    libpng().read_update_info(png, info);
    image.rgba.resize(size_t{width} * height * 4);
    rows.resize(height);
    // Taken after the resize, as growing the buffer later would leave these pointers dangling.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgba.data() + size_t{y} * width * 4;
    libpng().read_image(png, rows.data());
    // Passing info also collects text chunks that follow the pixels.
    libpng().read_end(png, info);
    png_textp texts = nullptr;
    const int count = libpng().get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        // libpng keeps the length of an iTXt entry in a separate field from that of tEXt and zTXt.
        // The strings are copied because libpng's go with the info struct.
        const size_t length = texts[i].compression >= PNG_ITXT_COMPRESSION_NONE
                                  ? texts[i].itxt_length
                                  : texts[i].text_length;
        image.texts.push_back({texts[i].key, std::string(texts[i].text, length)});
    }
    return ReadResult::read;
}

}  // namespace

void write_palette_png(const ByteSink& sink, const PaletteImage& image,
                       const std::vector<PngText>& texts) {
    // The product is taken in 64 bits, so two large sides can't overflow before the comparison.
    if (image.width < 1 || image.height < 1 || image.width > largest_png_side ||
        image.height > largest_png_side || int64_t{image.width} * image.height > largest_png_pixels)
        throw FormatError("a picture of " + std::to_string(image.width) + " x " +
                          std::to_string(image.height) + " pixels is more than a PNG here holds");
    WriteJob job{&sink, &image, {}, {}, {}, {}};
    bool translucent = false;
    for (const PngColour& colour : image.palette) {
        job.colours.push_back({colour.red, colour.green, colour.blue});
        job.alphas.push_back(colour.alpha);
        translucent = translucent || colour.alpha != 255;
    }
    // With no alphas run_write leaves out the transparency chunk, so an opaque palette costs
    // nothing extra.
    if (!translucent) job.alphas.clear();
    for (const PngText& text : texts) {
        png_text chunk{};
        // libpng's fields aren't const; the pointers borrow from texts, which stays alive until
        // the write ends.
        chunk.key = const_cast<char*>(text.key.c_str());
        chunk.text = const_cast<char*>(text.value.c_str());
        // Plain ASCII goes into a tEXt chunk, whose charset is Latin-1; anything else needs iTXt,
        // which holds UTF-8.
        if (is_ascii(text.value)) {
            chunk.compression = PNG_TEXT_COMPRESSION_NONE;
            chunk.text_length = text.value.size();
        } else {
            chunk.compression = PNG_ITXT_COMPRESSION_NONE;
            chunk.itxt_length = text.value.size();
        }
        job.texts.push_back(chunk);
    }
    // Points into the caller's indices, which must hold width times height bytes without padding
    // between rows.
    for (int y = 0; y < image.height; ++y)
        job.rows.push_back(const_cast<uint8_t*>(image.indices.data()) +
                           static_cast<size_t>(y) * image.width);

    PngFailure failure;
    png_structp png = libpng().create_write_struct(PNG_LIBPNG_VER_STRING, &failure,
                                                   libpng_error_kept, libpng_warning_dropped);
    png_infop info = png ? libpng().create_info_struct(png) : nullptr;
    const bool written = info && run_write(png, info, job);
    // Reached on success and failure alike, also with null structs when creation failed.
    libpng().destroy_write_struct(&png, &info);
    if (!written)
        throw FormatError(std::string("the PNG could not be written: ") +
                          (failure.reason[0] ? failure.reason : "out of memory"));
}

RgbaImage read_png(std::span<const uint8_t> bytes) {
    if (!png_signature(bytes)) throw FormatError("the file is no PNG image");
    RgbaImage image;
    std::vector<png_bytep> rows;
    PngSource source{bytes, 0};
    PngFailure failure;
    png_structp png = libpng().create_read_struct(PNG_LIBPNG_VER_STRING, &failure,
                                                  libpng_error_kept, libpng_warning_dropped);
    png_infop info = png ? libpng().create_info_struct(png) : nullptr;
    const ReadResult result = info ? run_read(png, info, source, image, rows) : ReadResult::failed;
    libpng().destroy_read_struct(&png, &info, nullptr);
    if (result == ReadResult::too_large)
        throw FormatError("a picture of " + std::to_string(image.width) + " x " +
                          std::to_string(image.height) + " pixels is more than is read here");
    if (result == ReadResult::failed)
        throw FormatError(std::string("the PNG image is damaged: ") +
                          (failure.reason[0] ? failure.reason : "out of memory"));
    return image;
}

// Half-transparent counts as opaque: alpha 128 passes, 127 doesn't. The coordinates aren't checked
// and must lie inside the picture.
bool rgba_opaque(const RgbaImage& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] >= 128;
}

// Brightness from 0 to 255 with alpha ignored. The weights add up to 1000, so white stays 255,
// while pure red gives 299 * 255 / 1000 = 76, rounded down.
int rgba_luma(const RgbaImage& image, int x, int y) {
    const uint8_t* pixel = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]) / 1000;
}

#include "formats/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "formats/format_error.h"

// libpng reports errors by a long jump back to the setjmp of the call that
// started it. The functions holding a setjmp keep only plain values in
// their own frames: everything with a destructor belongs to their callers,
// so that a jump skips no destructor.

namespace {

struct Failure {
    char reason[200] = "";
};

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->reason, sizeof failure->reason, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

bool is_ascii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void write_to_sink(png_structp png, png_bytep bytes, size_t count) {
    sink_write_block(*static_cast<const ByteSink*>(png_get_io_ptr(png)), bytes, count);
}

void flush_nothing(png_structp) {}

int bits_for(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    return colours <= 16 ? 4 : 8;
}

// What write_palette_png prepared for libpng, owned by it.
struct WriteJob {
    const ByteSink* sink;
    const PaletteImage* image;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;  // empty when every colour is opaque
    std::vector<png_text> texts;
    std::vector<png_bytep> rows;
};

bool run_write(png_structp png, png_infop info, WriteJob& job) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, const_cast<ByteSink*>(job.sink), write_to_sink, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(job.image->width),
                 static_cast<png_uint_32>(job.image->height), bits_for(job.colours.size()),
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, job.colours.data(), static_cast<int>(job.colours.size()));
    if (!job.alphas.empty())
        png_set_tRNS(png, info, job.alphas.data(), static_cast<int>(job.alphas.size()), nullptr);
    if (!job.texts.empty())
        png_set_text(png, info, job.texts.data(), static_cast<int>(job.texts.size()));
    png_write_info(png, info);
    png_set_packing(png);
    png_write_image(png, job.rows.data());
    png_write_end(png, nullptr);
    return true;
}

struct ReadCursor {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void read_from_memory(png_structp png, png_bytep out, size_t count) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (count > cursor->bytes.size() - cursor->at) png_error(png, "the file ends inside the image");
    std::memcpy(out, cursor->bytes.data() + cursor->at, count);
    cursor->at += count;
}

enum class ReadResult { read, failed, too_large };

ReadResult run_read(png_structp png, png_infop info, ReadCursor& cursor, RgbaImage& image,
                    std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return ReadResult::failed;
    png_set_read_fn(png, &cursor, read_from_memory);
    png_set_user_limits(png, largest_png_side, largest_png_side);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    if (int64_t{width} * height > largest_png_pixels) return ReadResult::too_large;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.rgba.resize(size_t{width} * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgba.data() + size_t{y} * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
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
    if (!translucent) job.alphas.clear();
    for (const PngText& text : texts) {
        png_text chunk{};
        chunk.key = const_cast<char*>(text.key.c_str());
        chunk.text = const_cast<char*>(text.value.c_str());
        if (is_ascii(text.value)) {
            chunk.compression = PNG_TEXT_COMPRESSION_NONE;
            chunk.text_length = text.value.size();
        } else {
            chunk.compression = PNG_ITXT_COMPRESSION_NONE;
            chunk.itxt_length = text.value.size();
        }
        job.texts.push_back(chunk);
    }
    for (int y = 0; y < image.height; ++y)
        job.rows.push_back(const_cast<uint8_t*>(image.indices.data()) +
                           static_cast<size_t>(y) * image.width);

    Failure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && run_write(png, info, job);
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw FormatError(std::string("the PNG could not be written: ") +
                          (failure.reason[0] ? failure.reason : "out of memory"));
}

RgbaImage read_png(std::span<const uint8_t> bytes) {
    if (!png_signature(bytes)) throw FormatError("the file is no PNG image");
    RgbaImage image;
    std::vector<png_bytep> rows;
    ReadCursor cursor{bytes, 0};
    Failure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const ReadResult result = info ? run_read(png, info, cursor, image, rows) : ReadResult::failed;
    png_destroy_read_struct(&png, &info, nullptr);
    if (result == ReadResult::too_large)
        throw FormatError("a picture of " + std::to_string(image.width) + " x " +
                          std::to_string(image.height) + " pixels is more than is read here");
    if (result == ReadResult::failed)
        throw FormatError(std::string("the PNG image is damaged: ") +
                          (failure.reason[0] ? failure.reason : "out of memory"));
    return image;
}

bool rgba_opaque(const RgbaImage& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] >= 128;
}

int rgba_luma(const RgbaImage& image, int x, int y) {
    const uint8_t* pixel = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]) / 1000;
}

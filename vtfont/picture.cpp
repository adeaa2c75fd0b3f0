#include "vtfont/picture.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "formats/format_error.h"
#include "formats/png_library.h"
#include "graphics/gfx.h"
#include "graphics/low_bits.h"
#include "graphics/mode_table.h"
#include "pc/adapter.h"
#include "runtime/output_file.h"
#include "vbuf/vbuf.h"
#include "vtfont/command_line.h"

namespace {

// The 16 colours of mode 18 on the 8-bit scale of an image.
std::array<png_color, 16> eight_bit_palette() {
    std::array<png_color, 16> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {dac_eight_bit(standard_palette[3 * i]),
                      dac_eight_bit(standard_palette[3 * i + 1]),
                      dac_eight_bit(standard_palette[3 * i + 2])};
    return palette;
}

// The picture as the rows of its PNG, made one at a time: each picture row
// is enlarged once, its pixels repeated scale times and packed two to a
// byte as a 4-bit palette image holds them, then written scale times. Only
// a row is ever held, however large the picture.
struct PictureRows {
    const Picture& picture;
    int scale;
    // The enlarged row, a byte a pixel; past its end, a blank pixel that an
    // odd row's last byte is packed with, and room for the last word-wide
    // store and read.
    std::vector<uint8_t> wide;
    // ... two pixels a byte, the left one in the high half; past the row's
    // bytes, those the last word packed from beyond it.
    std::vector<uint8_t> packed;
};

// The words' bytes are the row's in order.
static_assert(std::endian::native == std::endian::little);

void pack_row(PictureRows& rows, size_t y) {
    const auto factor = static_cast<size_t>(rows.scale);
    const auto width = static_cast<size_t>(rows.picture.width);
    const uint8_t* source = rows.picture.pixels.data() + y * width;
    uint8_t* wide = rows.wide.data();
    // A Page pixel's high bits are no part of its colour. Enlarged, each
    // pixel is one word of its colour, the next pixel's word over the copies
    // past the scale.
    if (factor == 1) {
        copy_low_bits(source, wide, width);
    } else {
        for (size_t x = 0; x < width; ++x) {
            const uint64_t copies = (source[x] & 0x0Fu) * 0x0101010101010101u;
            std::memcpy(wide + x * factor, &copies, sizeof copies);
        }
    }
    wide[width * factor] = 0;
    // Eight pixels a word: each even byte of pixels << 4 | pixels >> 8 holds
    // a pair (every pixel is below 16), which the masks and shifts gather
    // into the low half.
    uint8_t* packed = rows.packed.data();
    const size_t words = rows.packed.size() / 4;
    for (size_t i = 0; i < words; ++i) {
        uint64_t pixels;
        std::memcpy(&pixels, wide + 8 * i, sizeof pixels);
        uint64_t pairs = (pixels << 4 | pixels >> 8) & 0x00FF00FF00FF00FFu;
        pairs = (pairs | pairs >> 8) & 0x0000FFFF0000FFFFu;
        const auto four = static_cast<uint32_t>(pairs | pairs >> 16);
        std::memcpy(packed + 4 * i, &four, sizeof four);
    }
}

// Holds a setjmp: plain values and references only.
bool run_write(png_structp png, png_infop info, PictureRows& rows, const ByteSink& sink) {
    if (setjmp(libpng_jump_buffer(png))) return false;
    const PngCalls& calls = libpng();
    libpng_write_to(png, sink);
    const auto scale = static_cast<png_uint_32>(rows.scale);
    calls.set_IHDR(png, info, static_cast<png_uint_32>(rows.picture.width) * scale,
                   static_cast<png_uint_32>(rows.picture.height) * scale, 4, PNG_COLOR_TYPE_PALETTE,
                   PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const std::array<png_color, 16> palette = eight_bit_palette();
    calls.set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    calls.set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    calls.write_info(png, info);
    for (size_t y = 0; y < static_cast<size_t>(rows.picture.height); ++y) {
        pack_row(rows, y);
        for (png_uint_32 copy = 0; copy < scale; ++copy) calls.write_row(png, rows.packed.data());
    }
    calls.write_end(png, info);
    return true;
}

// The picture at scale as a PNG of mode 18's colours, written to sink; a
// failure is a work failure of out.
void write_png(const Picture& picture, int scale, const ByteSink& sink, const std::string& out) {
    // The words of eight enlarged pixels a row is packed from.
    const size_t words = (static_cast<size_t>(picture.width) * static_cast<size_t>(scale) + 7) / 8;
    PictureRows rows{picture, scale, std::vector<uint8_t>(8 * words + 8),
                     std::vector<uint8_t>(4 * words)};
    PngFailure failure;
    bool written = false;
    try {
        png_structp png = libpng().create_write_struct(PNG_LIBPNG_VER_STRING, &failure,
                                                       libpng_error_kept, libpng_warning_dropped);
        png_infop info = png ? libpng().create_info_struct(png) : nullptr;
        written = info && run_write(png, info, rows, sink);
        libpng().destroy_write_struct(&png, &info);
    } catch (const FormatError& error) {
        work_failure(out, "%s", error.what());
    }
    if (!written)
        work_failure(out, "the picture could not be encoded as PNG: %s",
                     failure.reason[0] ? failure.reason : "out of memory");
}

void write_to_standard_output(const std::vector<uint8_t>& png) {
    if (std::fwrite(png.data(), 1, png.size(), stdout) != png.size() || std::fflush(stdout) != 0)
        work_failure("-", "%s", std::strerror(errno));
}

}  // namespace

void begin_picture(Picture& picture, int width, int height, const std::string& file) {
    if (width < 1 || height < 1 || width > largest_picture_side || height > largest_picture_side)
        work_failure(file, "a picture of %d x %d pixels is more than the graphics library draws",
                     width, height);
    picture.width = static_cast<int16_t>(width);
    picture.height = static_cast<int16_t>(height);
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    gfx_enter_mode(18);
    vbuf_setup();
    vbuf_select(vbuf_register(picture.pixels.data(), picture.width, picture.height));
}

void end_picture() { vbuf_release(); }

void write_picture_png(const Picture& picture, int scale, const std::string& out) {
    if (out == "-") {
        std::vector<uint8_t> png;
        write_png(picture, scale, memory_sink(png), out);
        return write_to_standard_output(png);
    }
    if (!output_create(out.c_str())) work_failure(out, "%s", std::strerror(errno));
    write_png(picture, scale, output_sink(), out);
    if (!output_commit()) work_failure(out, "%s", std::strerror(errno));
}

void check_picture_name(const std::string& out) {
    // A device or a pipe (/dev/stdout, a FIFO) takes whatever it is given.
    struct stat status;
    if (stat(out.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return;
    std::string ending = out.size() >= 4 ? out.substr(out.size() - 4) : "";
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (out != "-" && ending != ".png")
        work_failure(out,
                     "the picture is written as PNG only: name it with .png (or - for standard "
                     "output)");
}

#include "vtfont/picture.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display/screen_png.h"
#include "graphics/gfx.h"
#include "graphics/low_bits.h"
#include "graphics/mode_table.h"
#include "pc/adapter.h"
#include "runtime/output_file.h"
#include "vbuf/vbuf.h"
#include "vtfont/command_line.h"

namespace {

// The 16 colours of mode 18 on the 8-bit scale of an image.
std::array<uint8_t, 16 * 3> eight_bit_palette() {
    std::array<uint8_t, 16 * 3> palette{};
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = dac_eight_bit(standard_palette[i]);
    return palette;
}

// Each picture row is enlarged once, its pixels repeated scale times, and the
// row then repeated scale times; at scale 1 the pixels only lose their high
// bits.
std::vector<uint8_t> enlarged(const Picture& picture, int scale) {
    const auto factor = static_cast<size_t>(scale);
    const auto source_width = static_cast<size_t>(picture.width);
    const size_t width = source_width * factor;
    std::vector<uint8_t> pixels(width * static_cast<size_t>(picture.height) * factor);
    if (factor == 1) {
        copy_low_bits(picture.pixels.data(), pixels.data(), pixels.size());
        return pixels;
    }
    uint8_t* target = pixels.data();
    for (size_t y = 0; y < static_cast<size_t>(picture.height); ++y) {
        const uint8_t* source = picture.pixels.data() + y * source_width;
        uint8_t* row = target;
        for (size_t x = 0; x < source_width; ++x, target += factor)
            std::fill_n(target, factor, static_cast<uint8_t>(source[x] & 0x0F));
        for (size_t copy = 1; copy < factor; ++copy, target += width)
            std::memcpy(target, row, width);
    }
    return pixels;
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
    // At scale 1 a picture of colour indices alone is its own image: no copy.
    const bool as_drawn = scale == 1 && low_bits_only(picture.pixels.data(), picture.pixels.size());
    const std::vector<uint8_t> pixels =
        as_drawn ? std::vector<uint8_t>{} : enlarged(picture, scale);
    std::vector<uint8_t> png;
    if (!encode_indexed_png(picture.width * scale, picture.height * scale,
                            as_drawn ? picture.pixels.data() : pixels.data(), eight_bit_palette(),
                            &png))
        work_failure(out, "the picture could not be encoded as PNG");
    if (out == "-") return write_to_standard_output(png);
    if (!output_create(out.c_str())) work_failure(out, "%s", std::strerror(errno));
    sink_write_block(output_sink(), png.data(), png.size());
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

#pragma once
// PNG images for the formats that keep glyphs in pictures (the glyph sheet,
// BMFont's pages), through libpng: a palette image with text chunks
// written to a sink, and any PNG read back as 8-bit RGBA with its texts.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/byte_sink.h"
#include "formats/magic/format_magic.h"

// The largest picture either side reads or writes: enough for a sheet of
// every Unicode glyph of a 16-pixel font, and a bound on what a hostile
// file can make the reader allocate (4 bytes a pixel).
inline constexpr int largest_png_side = 1 << 20;
inline constexpr int64_t largest_png_pixels = int64_t{1} << 25;

// One text chunk: a Latin-1 keyword of 1 to 79 characters, and its value,
// written as tEXt where it is ASCII and as UTF-8 iTXt otherwise.
struct PngText {
    std::string key;
    std::string value;
};

struct PngColour {
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

// Palette indices, one byte a pixel, rows top first.
struct PaletteImage {
    int width = 0;
    int height = 0;
    std::vector<PngColour> palette;  // at most 256
    std::vector<uint8_t> indices;
};

// Writes image as an indexed PNG of the fewest bits a pixel its palette
// needs, the texts before the image data. Throws FormatError when libpng
// refuses (a keyword it cannot take, a size over the bounds above).
void write_palette_png(const ByteSink& sink, const PaletteImage& image,
                       const std::vector<PngText>& texts);

// Any PNG as 8-bit RGBA: palette, grey and 16-bit images converted, a
// missing alpha opaque.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<PngText> texts;  // tEXt, zTXt and iTXt, in file order
};

// Throws FormatError with libpng's reason, or for a picture over the
// bounds above before anything of its size is allocated.
RgbaImage read_png(std::span<const uint8_t> bytes);

// The pixel at (x, y) of image: whether it is opaque (alpha at least half)
// and its light (the 8-bit luma of its colour).
bool rgba_opaque(const RgbaImage& image, int x, int y);
int rgba_luma(const RgbaImage& image, int x, int y);

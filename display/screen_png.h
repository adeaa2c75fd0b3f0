#pragma once
// Screen images as PNG files: 8-bit RGB, no palette, no interlace.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/screen.h"

// Encodes image as the bytes of a PNG file into *png; false when the image
// could not be encoded (*png is then left as it was).
bool encode_screen_png(const ScreenImage& image, std::vector<uint8_t>* png);

// Encodes width x height colour indices (0..15, row after row) as a PNG of 16
// palette entries, palette holding red, green and blue of each (0..255);
// false when the picture has no pixels or could not be encoded.
bool encode_indexed_png(int width, int height, const uint8_t* indices,
                        const std::array<uint8_t, 16 * 3>& palette, std::vector<uint8_t>* png);

// Decodes PNG bytes of any colour type into 8-bit RGB. False when they are
// not a PNG image.
bool read_screen_png(const uint8_t* bytes, size_t count, ScreenImage* image);

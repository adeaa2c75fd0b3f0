#pragma once
// Screen images as PNG files: 8-bit RGB, no palette, no interlace.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/screen.h"

// Encodes image as the bytes of a PNG file into *png; false when the image
// could not be encoded (*png is then left as it was).
bool encode_screen_png(const ScreenImage& image, std::vector<uint8_t>* png);

// Decodes PNG bytes of any colour type into 8-bit RGB. False when they are
// not a PNG image.
bool read_screen_png(const uint8_t* bytes, size_t count, ScreenImage* image);

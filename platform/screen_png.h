#pragma once
// Screen images as PNG files: 8-bit RGB, no palette, no interlace.

#include <cstddef>
#include <cstdint>

#include "runtime_sink.h"
#include "screen.h"

// Encodes image and hands the PNG bytes to sink; false when the image could
// not be encoded (nothing reaches the sink then).
bool write_screen_png(const ScreenImage& image, const ByteSink& sink);

// Decodes PNG bytes of any colour type into 8-bit RGB. False when they are
// not a PNG image.
bool read_screen_png(const uint8_t* bytes, size_t count, ScreenImage* image);

#pragma once
// A screen image read back as colour indices, for tests that check the
// pictures a program wrote.

#include <cstdint>
#include <string>
#include <vector>

#include "display/screen_png.h"

// The 16 colours of mode 18 in 8-bit RGB, index by index; -1 for another.
int colour_index_of(const uint8_t* rgb);

// The image as rows of characters: '.' for colour 0 and the hexadecimal
// digit of the colour otherwise, '?' for a colour outside the 16, one
// character a pixel.
std::vector<std::string> picture_rows(const ScreenImage& image);

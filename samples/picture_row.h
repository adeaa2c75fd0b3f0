#pragma once
// Pictures placed side by side in one, for the README's comparisons: each
// picture's top on the top row, a gap of the first picture's top-left colour
// between them and below the shorter ones.

#include <vector>

#include "formats/png_image.h"

// Throws FormatError for more than 256 colours in all, or no picture.
PaletteImage picture_row(const std::vector<RgbaImage>& pictures, int gap);

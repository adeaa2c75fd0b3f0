#pragma once
// A font's x-height and cap height, which X11's tools read as the BDF
// properties X_HEIGHT and CAP_HEIGHT.

#include <optional>

#include "formats/bitmap_font.h"

// The font's own property where it holds it as a whole number, else the rows
// the ink of 'x' (for X_HEIGHT) or 'H' (for CAP_HEIGHT) reaches above the
// baseline; none where that letter has no glyph with ink.
std::optional<int> x_height(const BitmapFont& font);
std::optional<int> cap_height(const BitmapFont& font);

#pragma once
// Fitting the screen image into a window of fixed size: enlarged by a whole
// number, so that every screen pixel becomes an equal square of window
// pixels and no pixel is blurred.

#include <cstdint>
#include <vector>

#include "pc/screen.h"

// The largest whole number n for which n * width x n * height fits into
// room_width x room_height; at least 1, so that a small room crops the
// picture rather than losing it.
int whole_scale(int room_width, int room_height, int width, int height);

// The window's pixels, 0x00RRGGBB each, row after row: the image enlarged by
// whole_scale, centred, on black; what does not fit is cut off equally on
// both sides.
std::vector<uint32_t> frame_for_window(const ScreenImage& image, int frame_width, int frame_height);

#pragma once
// Bodies of the planar modes for the page's width and the view's place on it.

#include <cstdint>

void planar_widen_page(int16_t width, int16_t height);
void planar_scroll_view(int16_t x, int16_t y);

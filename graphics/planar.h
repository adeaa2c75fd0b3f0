#pragma once
// Bodies of the 16-colour planar modes 13 to 18 (mode 18 above all) of their
// own; the rest are the byte-row bodies on the Page's rows.

#include <cstdint>

void planar_select_color(int16_t colour);
void planar_clear_page();
void planar_widen_page(int16_t width, int16_t height);
void planar_scroll_view(int16_t x, int16_t y);

#pragma once
// Bodies of the 16-colour planar modes 13 to 18 (mode 18 above all) of their
// own for drawing; the rest are the byte-row bodies on the Page's rows.

#include <cstdint>

void planar_select_color(int16_t colour);
void planar_clear_page();

#pragma once
// Planar bodies for a box that lies wholly on the Page: its rows are found
// once and walked by their step in display memory, rather than each looked
// up and cut to the Page. Any other box goes to the shared byte-row bodies.

#include <cstdint>

void planar_fill_box(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y);
void planar_draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void planar_grab_mask(uint8_t* buffer, int16_t bytes_per_row, int16_t rows);
void planar_stamp_mask(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows);

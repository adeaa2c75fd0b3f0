#pragma once
// Bodies of the 16-colour planar modes 13 to 18 (mode 18 above all).

#include <cstdint>

void planar_select_color(int16_t colour);
void planar_fill_box(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y);
void planar_clear_page();
void planar_draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
int16_t planar_pixel_at(int16_t x, int16_t y);
void planar_grab_mask(uint8_t* buffer, int16_t bytes_per_row, int16_t rows);
void planar_stamp_mask(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows);
void planar_print_rom(const uint8_t* text, int16_t count);
void planar_widen_page(int16_t width, int16_t height);
void planar_scroll_view(int16_t x, int16_t y);

#pragma once
// The graphics page library: modes, drawing, readback, status text, keyboard
// and timing, page width and panning, mono bitmap stamping.

#include <cstdint>

#include "graphics/graphics_state.h"

// Modes and the display adapter.
int16_t gfx_probe_mode(int16_t mode, int16_t pages);
int16_t gfx_query_mode();
int16_t gfx_enter_mode(int16_t mode);

// Drawing primitives.
int16_t gfx_select_color(int16_t colour);
int16_t gfx_cursor_to(int16_t x, int16_t y);
int16_t gfx_fill_box(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y);
int16_t gfx_clear_page();
int16_t gfx_line_to(int16_t x, int16_t y);

// Readback.
int16_t gfx_pixel_at(int16_t x, int16_t y);
int16_t gfx_grab_mask(uint8_t* buffer, int16_t bytes_per_row, int16_t rows);

// Status text, keyboard and timing.
int16_t gfx_text_cursor(int16_t row, int16_t column);
int16_t gfx_print_rom(const uint8_t* text, int16_t count);
int16_t gfx_column_to_x(int16_t column);
int16_t gfx_row_to_y(int16_t row);
int16_t gfx_await_key();
int16_t gfx_wait_ticks(int16_t ticks);
int16_t gfx_restore_console();

// Page width and panning.
int16_t gfx_widen_page(int16_t width, int16_t height);
int16_t gfx_scroll_view(int16_t x, int16_t y);

// Mono bitmap stamping.
int16_t gfx_stamp_mask(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows);

#include <algorithm>
#include <cstdlib>

#include "graphics/graphics_state.h"
#include "graphics/planar.h"
#include "graphics/planar_page.h"
#include "pc/adapter.h"

void planar_select_color(int16_t colour) {
    graphics_state.current_color = colour_masks[static_cast<uint8_t>(colour)] & 0x0F;
}

// Only the part of the box inside the Page is filled; reversed bounds fill
// nothing.
void planar_fill_box(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y) {
    for (int y = std::max<int>(min_y, 0); y <= max_y; ++y) {
        PageRow row = planar_page_row(y);
        if (!row.pixels) break;
        int first = std::max<int>(min_x, 0);
        int last = std::min<int>(max_x, row.width - 1);
        if (first <= last)
            std::fill(row.pixels + first, row.pixels + last + 1, graphics_state.current_color);
    }
}

void planar_clear_page() {
    uint32_t pixels = std::min(vga_planar_pixels_left(graphics_state.page_origin),
                               uint32_t{graphics_state.page_bytes} * 8);
    std::fill_n(vga_planar_pixels(graphics_state.page_origin), pixels, uint8_t{0});
}

// Bresenham from the upper end point down, so that the pixels do not depend
// on the direction the line was given in; a decision value of 0 steps
// diagonally. Pixels outside the Page are dropped.
void planar_draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int x = x0;
    int y = y0;
    int step_x = x1 < x0 ? -1 : 1;
    int dx = std::abs(x1 - x0);
    int dy = y1 - y0;
    auto plot = [&] {
        if (uint8_t* pixel = planar_page_pixel(x, y)) *pixel = graphics_state.current_color;
    };
    plot();
    if (dx >= dy) {
        int decision = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            x += step_x;
            if (decision >= 0) {
                ++y;
                decision += 2 * (dy - dx);
            } else {
                decision += 2 * dy;
            }
            plot();
        }
    } else {
        int decision = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            ++y;
            if (decision >= 0) {
                x += step_x;
                decision += 2 * (dx - dy);
            } else {
                decision += 2 * dx;
            }
            plot();
        }
    }
}

// Bit 7 - k of bitmap byte j in stored row r paints column x + 8j + k of page
// row y - r; pixels off the Page are dropped, and the clip rectangle plays no
// part.
void planar_stamp_mask(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows) {
    int x = graphics_state.cursor_x;
    for (int r = 0; r < rows; ++r, bitmap += bytes_per_row) {
        PageRow row = planar_page_row(graphics_state.cursor_y - r);
        if (!row.pixels) continue;
        for (int column = 0; column < 8 * bytes_per_row; ++column) {
            int page_x = x + column;
            bool ink = bitmap[column / 8] & (0x80 >> (column % 8));
            if (ink && page_x >= 0 && page_x < row.width)
                row.pixels[page_x] = graphics_state.current_color;
        }
    }
}

#include "graphics/graphics_state.h"
#include "graphics/planar.h"
#include "graphics/planar_page.h"

int16_t planar_pixel_at(int16_t x, int16_t y) {
    const uint8_t* pixel = planar_page_pixel(x, y);
    return pixel ? *pixel : 0;
}

// Mask bit 7 - j of byte b in row r is set exactly when pixel
// (cursor_x + 8b + j, cursor_y - r) has the current colour; pixels outside
// the Page give 0 bits. Each page row is found once, then read pixel by pixel.
void planar_grab_mask(uint8_t* buffer, int16_t bytes_per_row, int16_t rows) {
    const GraphicsState& state = graphics_state;
    for (int r = 0; r < rows; ++r) {
        const PageRow row = planar_page_row(state.cursor_y - r);
        int x = state.cursor_x;
        // A window wholly on the page needs no test of each pixel's column.
        const bool inside = x >= 0 && x + 8 * bytes_per_row <= row.width;
        for (int b = 0; b < bytes_per_row; ++b, ++buffer) {
            uint8_t bits = 0;
            for (int j = 0; j < 8; ++j, ++x)
                if ((inside || (x >= 0 && x < row.width)) && row.pixels[x] == state.current_color)
                    bits |= static_cast<uint8_t>(0x80 >> j);
            *buffer = bits;
        }
    }
}

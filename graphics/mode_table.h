#pragma once
// The library's video modes: their parameters and the colours of the
// 16-colour modes.

#include <array>
#include <cstdint>

// The parameters that gfx_enter_mode copies into the GraphicsState.
struct ModeRow {
    uint16_t bits_per_pixel;
    uint16_t page_count;
    uint16_t page_bytes;      // one page in one plane
    uint16_t bytes_per_line;  // 0 in text modes
    uint16_t text_columns;
    uint16_t text_rows;
    uint16_t page_width;  // pixels, characters in text modes
    uint16_t page_height;
};

// Rows of modes 0 to 23; modes the library does not support are all zero.
inline constexpr int mode_table_rows = 24;
using ModeTable = std::array<ModeRow, mode_table_rows>;
extern const ModeTable mode_table;

// Segment where the display memory of a mode starts.
uint16_t display_memory_segment(int mode);

// Red, green and blue (0..63) of colour indices 0 to 15 in the 16-colour modes.
extern const std::array<uint8_t, 16 * 3> standard_palette;

#pragma once
// Bodies of a selected 8-bit virtual buffer of their own; the rest are the
// byte-row bodies on the buffer's rows.

#include <cstdint>

#include "graphics/byte_rows.h"
#include "graphics/graphics_state.h"

// Row y of the selected buffer, none outside it.
inline PageRow buffer_row(int y) {
    const GraphicsState& state = graphics_state;
    if (y < 0 || y >= state.geometry.page_height || !state.buffer_address) return {};
    return {state.buffer_address + static_cast<uint32_t>(y) * state.buffer_row_bytes,
            state.geometry.page_width};
}

// A buffer byte holds any of the 256 values.
void buffer_select_color(int16_t colour);

// Clears every byte of the buffer.
void buffer_clear_page();

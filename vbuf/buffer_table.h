#pragma once
// The table of registered virtual buffers, indexed by handle.

#include <array>
#include <cstdint>

inline constexpr int buffer_count = 32;

// Eight parallel arrays, one element per handle. An entry is free exactly
// when its address is null.
struct BufferTable {
    std::array<int16_t, buffer_count> clip_max_x{};  // the buffer's own clip rectangle
    std::array<int16_t, buffer_count> clip_max_y{};
    std::array<int16_t, buffer_count> clip_min_x{};
    std::array<int16_t, buffer_count> clip_min_y{};
    std::array<uint8_t*, buffer_count> address{};  // caller's memory, width x height bytes
    std::array<uint16_t, buffer_count> depth{};    // bits per pixel
    std::array<uint16_t, buffer_count> height{};   // rows
    std::array<uint16_t, buffer_count> width{};    // pixels
};

extern BufferTable buffer_table;

// Back to program start: every entry free and every field 0.
void vbuf_reset_table();

#pragma once
// The graphics library's one drawing state, shared by every gfx_ and vbuf_
// operation of the process.

#include <array>
#include <cstdint>

// The drawing surface's geometry: the Page's, or a selected buffer's while
// the Page's is kept aside.
struct PageGeometry {
    uint16_t mode_index = 0;  // dispatch key: 2 x current_mode, 16 on a buffer
    int16_t clip_min_x = 0;   // inclusive clip rectangle
    int16_t clip_max_x = 0;
    int16_t clip_min_y = 0;
    int16_t clip_max_y = 0;
    uint16_t page_width = 0;  // drawing surface, pixels (characters in text modes)
    uint16_t page_height = 0;
    uint16_t bits_per_pixel = 0;  // 0 in text modes
    uint16_t text_columns = 0;
    uint16_t text_rows = 0;
};

struct GraphicsState {
    int8_t current_mode = -1;     // library mode number; -1 before the first switch
    int8_t selected_buffer = -1;  // virtual buffer drawn on, -1 for the Page
    uint8_t visual_page = 0;      // page being displayed
    uint8_t active_page = 0;      // page drawn on
    uint16_t page_origin = 0;     // segment of the active page's memory
    uint8_t current_color = 0;    // colour index of all drawing
    int16_t cursor_x = 0;         // graphics cursor
    int16_t cursor_y = 0;
    PageGeometry geometry{};
    uint16_t bytes_per_line = 0;  // row pitch of one plane
    uint16_t page_bytes = 0;      // one page in one plane
    uint16_t page_count = 0;
    uint8_t retrace_wait = 0;                // wait for retrace before palette and view writes
    const uint8_t* graphics_font = nullptr;  // current graphics character table

    // Virtual buffers.
    PageGeometry page_save{};       // the Page while a buffer is selected
    uint16_t buffer_row_bytes = 0;  // selected buffer: bytes per row
    uint32_t buffer_size = 0;       // selected buffer: bytes in all
    uint8_t* buffer_address = nullptr;
};

extern GraphicsState graphics_state;

// Start of display memory plus i x page_bytes for the pages of the mode; the
// entries beyond the page count hold the start of display memory.
extern std::array<uint16_t, 64> page_origins;
// Entry i is the colour that value i draws in: i modulo 2^bits_per_pixel.
extern std::array<uint8_t, 256> colour_masks;

// Back to program start: no mode entered, no buffer selected.
void gfx_reset_state();

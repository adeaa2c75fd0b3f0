// The table of buffers, and switching the drawing target between the Page and
// a buffer.

#include "graphics/graphics_state.h"
#include "pc/bios.h"
#include "vbuf/buffer_table.h"
#include "vbuf/vbuf.h"

namespace {

// Every buffer holds one byte per pixel, whatever mode the Page is in: a
// depth taken from a text mode's 0 bits would give a selected buffer the
// dispatch slot of a video mode instead of the buffer bodies.
constexpr uint16_t buffer_bits_per_pixel = 8;

// Text rows of a surface of the given height in the display's character
// height (16 in mode 18).
uint16_t text_rows_of(uint16_t height) {
    const uint8_t char_height = bda_read8(bda_char_height);
    if (char_height == 0) return 0;
    return static_cast<uint16_t>(height / char_height);
}

}  // namespace

int16_t vbuf_setup() {
    buffer_table.address.fill(nullptr);
    graphics_state.selected_buffer = -1;
    return 0;
}

int16_t vbuf_register(uint8_t* address, int16_t width, int16_t height) {
    for (int handle = 0; handle < buffer_count; ++handle) {
        if (buffer_table.address[handle]) continue;
        buffer_table.address[handle] = address;
        buffer_table.depth[handle] = buffer_bits_per_pixel;
        buffer_table.width[handle] = static_cast<uint16_t>(width);
        buffer_table.height[handle] = static_cast<uint16_t>(height);
        buffer_table.clip_min_x[handle] = 0;
        buffer_table.clip_max_x[handle] = static_cast<int16_t>(width - 1);
        buffer_table.clip_min_y[handle] = 0;
        buffer_table.clip_max_y[handle] = static_cast<int16_t>(height - 1);
        return static_cast<int16_t>(handle);
    }
    return -1;
}

int16_t vbuf_select(int16_t handle) {
    const uint16_t entry = static_cast<uint16_t>(handle);
    if (entry >= buffer_count) return -1;
    if (!buffer_table.address[entry]) return -2;

    GraphicsState& state = graphics_state;
    // Going from one buffer to another keeps the Page state saved on leaving it.
    if (state.selected_buffer < 0) state.page_save = state.geometry;
    state.selected_buffer = static_cast<int8_t>(entry);

    const uint16_t depth = buffer_table.depth[entry];
    const uint16_t width = buffer_table.width[entry];
    const uint16_t height = buffer_table.height[entry];
    state.geometry = {
        // Slot 16 for 8 bits per pixel: no video mode has it, so every
        // drawing operation reaches its buffer body.
        .mode_index = static_cast<uint16_t>(2 * (depth / 8 + 7)),
        .clip_min_x = buffer_table.clip_min_x[entry],
        .clip_max_x = buffer_table.clip_max_x[entry],
        .clip_min_y = buffer_table.clip_min_y[entry],
        .clip_max_y = buffer_table.clip_max_y[entry],
        .page_width = width,
        .page_height = height,
        .bits_per_pixel = depth,
        .text_columns = static_cast<uint16_t>(width >> 3),
        .text_rows = text_rows_of(height),
    };
    state.buffer_address = buffer_table.address[entry];
    state.buffer_row_bytes = static_cast<uint16_t>(depth > 8 ? 2 * width : width);
    state.buffer_size = uint32_t{state.buffer_row_bytes} * height;
    return 0;
}

int16_t vbuf_release() {
    GraphicsState& state = graphics_state;
    if (state.selected_buffer < 0) return 0;
    // The text grid as it was: in a text mode the page size counts
    // characters, and a widened page has its own columns. The mode cannot
    // change while a buffer is selected.
    state.geometry = state.page_save;
    state.selected_buffer = -1;
    return 0;
}

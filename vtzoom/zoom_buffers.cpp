#include "vtzoom/zoom_buffers.h"

#include <cstdint>
#include <cstdlib>

#include "glyph_grid/glyph_cell.h"
#include "vbuf/vbuf.h"
#include "vtzoom/zoom_state.h"

namespace {

// The run-time's allocation of large zero-filled blocks, which has none for
// 0 bytes or for more than largest_zoom_buffer.
uint8_t* allocate_zeroed(uint32_t bytes) {
    if (bytes == 0 || bytes > largest_zoom_buffer) return nullptr;
    return static_cast<uint8_t*>(std::calloc(bytes, 1));
}

}  // namespace

// The size of a 64 x 48 cell after scaling; the products are taken wide, so
// a large factor can't wrap round to a small size.
bool allocate_zoom_buffers() {
    zoom.scaled_width = static_cast<int16_t>(int32_t{zoom.scale_factor} * 16 / 25);
    zoom.scaled_height = static_cast<int16_t>(int32_t{zoom.scale_factor} * 12 / 25);
    zoom.scaled_buffer =
        allocate_zeroed(static_cast<uint32_t>(int32_t{zoom.scaled_width} * zoom.scaled_height));
    if (zoom.scaled_buffer) zoom.cell_buffer = allocate_zeroed(cell_width * cell_height);
    return zoom.scaled_buffer && zoom.cell_buffer;
}

void register_zoom_buffers() {
    vbuf_setup();
    zoom.scaled_handle = vbuf_register(zoom.scaled_buffer, zoom.scaled_width, zoom.scaled_height);
    zoom.cell_handle = vbuf_register(zoom.cell_buffer, cell_width, cell_height);
}

void free_zoom_buffers() {
    std::free(zoom.scaled_buffer);
    std::free(zoom.cell_buffer);
    zoom.scaled_buffer = nullptr;
    zoom.cell_buffer = nullptr;
}

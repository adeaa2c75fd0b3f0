#include "graphics/planar_view.h"

#include <algorithm>

#include "graphics/graphics_state.h"
#include "graphics/retrace.h"
#include "pc/adapter.h"
#include "pc/bios.h"

namespace {

// The largest page that fits into one 64 KiB plane once raised to a
// multiple of 16 bytes.
constexpr uint32_t largest_page_bytes = 65520;
// The longest line the CRT offset register can step by: 255 words.
constexpr uint32_t longest_line_bytes = 2 * 255;

}  // namespace

// Pixels already in memory stay where they are and are read with the new
// line width. A page that has no pixels, does not fit one plane, or has
// lines longer than the display can show (more than 4,080 pixels) is
// refused.
void planar_widen_page(int16_t width, int16_t height) {
    if (width < 1 || height < 1) return;
    auto line_bytes = static_cast<uint16_t>((((width + 7) / 8) + 1) & ~1);
    if (line_bytes > longest_line_bytes) return;
    uint32_t used_bytes = uint32_t{line_bytes} * static_cast<uint32_t>(height);
    if (used_bytes > largest_page_bytes) return;

    GraphicsState& state = graphics_state;
    state.geometry.page_width = static_cast<uint16_t>(width);
    state.bytes_per_line = line_bytes;
    state.geometry.text_columns = line_bytes;
    bda_write8(bda_text_columns, static_cast<uint8_t>(line_bytes));

    state.geometry.page_height = static_cast<uint16_t>(height);
    uint8_t char_height = bda_read8(bda_char_height);
    state.geometry.text_rows = static_cast<uint16_t>(char_height ? height / char_height : 0);
    bda_write8(bda_text_rows_less_one, static_cast<uint8_t>(state.geometry.text_rows - 1));

    state.page_bytes = static_cast<uint16_t>((used_bytes + 15) & ~15u);
    bda_write16(bda_page_size, state.page_bytes);
    vga_set_offset(static_cast<uint8_t>(line_bytes / 2));

    state.geometry.clip_max_x = static_cast<int16_t>(width - 1);
    state.geometry.clip_max_y = static_cast<int16_t>(height - 1);
    state.page_count = static_cast<uint16_t>(plane_bytes / state.page_bytes);
    for (unsigned page = 0; page < state.page_count && page < page_origins.size(); ++page)
        page_origins[page] =
            static_cast<uint16_t>(planar_segment + page * (state.page_bytes / 16u));
    state.page_origin = page_origins[state.active_page % page_origins.size()];
}

// The view's top-left pixel is kept on the Page, and the start address in
// the plane even where a visual page reaches past the plane's end.
void planar_scroll_view(int16_t x, int16_t y) {
    const GraphicsState& state = graphics_state;
    int view_x = std::clamp<int>(x, 0, std::max(0, state.geometry.page_width - 1));
    int view_y = std::clamp<int>(y, 0, std::max(0, state.geometry.page_height - 1));

    auto panning = static_cast<uint8_t>(view_x % 8);
    uint32_t visual_origin = (state.visual_page % state.page_count) * uint32_t{state.page_bytes};
    uint32_t offset = static_cast<uint32_t>(view_y) * state.bytes_per_line + view_x / 8u;
    auto start = static_cast<uint16_t>(std::min(visual_origin + offset, plane_bytes - 1));
    bda_write16(bda_page_start, start);

    await_retrace(false);
    vga_set_display_start(start);
    await_retrace(true);
    vga_set_panning(panning);
}

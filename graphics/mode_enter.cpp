#include <algorithm>
#include <array>

#include "graphics/gfx.h"
#include "graphics/mode_bodies.h"
#include "graphics/mode_table.h"
#include "graphics/retrace.h"
#include "pc/adapter.h"
#include "pc/bios.h"

namespace {

bool is_planar(int mode) { return mode >= 13 && mode <= 18; }
bool is_unchained(int mode) { return mode >= 20 && mode <= 23; }

// Mode 19 reprogrammed for unchained access: memory mode 06h, 480-line
// timing for 22 and 23, no row doubling for 21 and 23; all memory cleared.
void unchain_mode_19(int mode) {
    bios_set_video_mode(19);
    adapter.sequencer_memory_mode = 0x06;
    if (mode >= 22) adapter.crt_vertical_total = 0x0D;
    if (mode == 21 || mode == 23) adapter.crt_max_scan_line &= 0xFE;
    std::fill(display_memory.planar.begin(), display_memory.planar.end(), uint8_t{0});
}

void reset_drawing_state(int mode) {
    GraphicsState& state = graphics_state;
    const ModeRow& row = mode_table[static_cast<unsigned>(mode)];
    state.active_page = 0;
    state.current_color = 0;
    state.cursor_x = 0;
    state.cursor_y = 0;
    state.retrace_wait = 1;
    state.page_count = row.page_count;
    state.page_bytes = row.page_bytes;
    state.bytes_per_line = row.bytes_per_line;

    uint16_t start = display_memory_segment(mode);
    state.page_origin = start;
    page_origins.fill(start);
    for (unsigned page = 0; page < row.page_count; ++page)
        page_origins[page] = static_cast<uint16_t>(start + page * (row.page_bytes / 16u));

    state.geometry = {
        .mode_index = static_cast<uint16_t>(2 * mode),
        .clip_min_x = 0,
        .clip_max_x = static_cast<int16_t>(row.page_width - 1),
        .clip_min_y = 0,
        .clip_max_y = static_cast<int16_t>(row.page_height - 1),
        .page_width = row.page_width,
        .page_height = row.page_height,
        .bits_per_pixel = row.bits_per_pixel,
        .text_columns = row.text_columns,
        .text_rows = row.text_rows,
    };
}

// DAC entries 248 to 255 alternately black and white, from black.
void load_256_colour_extremes() {
    std::array<uint8_t, 8 * 3> rgb{};
    for (int entry = 1; entry < 8; entry += 2) std::fill_n(rgb.begin() + 3 * entry, 3, uint8_t{63});
    vga_load_dac(248, rgb.data(), 8);
}

void load_planar_palette(int mode) {
    if (mode == 15) return;
    if (mode == 17) {
        static constexpr std::array<uint8_t, 3> white = {63, 63, 63};
        vga_load_dac(1, white.data(), 1);
        for (uint8_t reg = 0; reg < 16; ++reg) vga_set_attribute_palette(reg, reg & 1);
    } else {
        await_retrace(true);
        vga_load_dac(0, standard_palette.data(), 16);
        await_retrace(true);
        for (uint8_t reg = 0; reg < 16; ++reg) vga_set_attribute_palette(reg, reg);
    }
    vga_attribute_display_on();
}

}  // namespace

int16_t gfx_enter_mode(int16_t mode) {
    if (mode > highest_mode) {
        bios_set_video_mode(static_cast<uint8_t>(mode));
        return 0;
    }
    if (graphics_state.selected_buffer >= 0) return 0;

    // A negative argument adopts the mode the display is in, without
    // switching it and without loading a palette.
    bool adopt = mode < 0;
    if (adopt) {
        mode = gfx_query_mode();
        if (mode > highest_mode) return 0;  // a BIOS mode the library has no number for
        graphics_state.visual_page = bda_read8(bda_active_page);
    } else {
        graphics_state.visual_page = 0;
    }
    graphics_state.current_mode = static_cast<int8_t>(mode);
    graphics_state.geometry.mode_index = static_cast<uint16_t>(2 * mode);

    bool standard = mode <= 3 || mode == 7 || (mode >= 13 && mode <= 19);
    if (standard) {
        if (!adopt) bios_set_video_mode(static_cast<uint8_t>(mode));
    } else if (is_unchained(mode)) {
        if (!adopt) unchain_mode_19(mode);
    } else {
        // Modes 4 to 6 and 8 to 12 are not supported, and the extended modes
        // need an adapter extension this system does not have: the number is
        // recorded and nothing else changes.
        return 0;
    }
    graphics_state.graphics_font = bios_graphics_font();
    reset_drawing_state(mode);

    if (is_planar(mode)) {
        unsigned colours = 1u << graphics_state.geometry.bits_per_pixel;
        for (unsigned value = 0; value < colour_masks.size(); ++value)
            colour_masks[value] = static_cast<uint8_t>(value % colours);
        bios_bright_backgrounds();
        if (!adopt) load_planar_palette(mode);
    } else if (mode >= 19 && !adopt) {
        load_256_colour_extremes();
    }
    return 0;
}

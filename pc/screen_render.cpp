// What the simulated display shows: the visible window of display memory,
// coloured as the adapter would colour it.

#include <array>
#include <cstddef>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/screen.h"

namespace {

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};

// A colour index passes the attribute palette, then the DAC.
std::array<Rgb, 16> index_colours() {
    std::array<Rgb, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const DacEntry& entry = adapter.dac[adapter.attribute_palette[i]];
        colours[i] = {dac_eight_bit(entry.red), dac_eight_bit(entry.green),
                      dac_eight_bit(entry.blue)};
    }
    return colours;
}

ScreenImage blank_image(int width, int height) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
}

void put_pixel(ScreenImage& image, int x, int y, const Rgb& colour) {
    size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
    image.rgb[at] = colour.red;
    image.rgb[at + 1] = colour.green;
    image.rgb[at + 2] = colour.blue;
}

// Each screen row starts one line width (CRT offset, in words) after the one
// above, from the display start; panning shifts the picture left. The
// address counter wraps at the end of a plane as the adapter's does.
ScreenImage render_planar(int width, int height) {
    ScreenImage image = blank_image(width, height);
    std::array<Rgb, 16> colours = index_colours();
    uint32_t line_bytes = 2u * adapter.crt_offset;
    for (int y = 0; y < height; ++y) {
        uint32_t row_start =
            (adapter.display_start + static_cast<uint32_t>(y) * line_bytes) * 8 + adapter.panning;
        for (int x = 0; x < width; ++x) {
            uint8_t index = planar_pixel((row_start + static_cast<uint32_t>(x)) % plane_pixels);
            put_pixel(image, x, y, colours[index]);
        }
    }
    return image;
}

// Text cells of 8 x 16 pixels from the character font: the low attribute
// nibble colours the strokes, the high one the background, whose bit 3
// blinks instead of brightening while the adapter blinks.
ScreenImage render_text() {
    constexpr int cell_width = 8, cell_height = 16;
    constexpr uint32_t cell_count = text_memory_bytes / 2;
    int columns = bda_read8(bda_text_columns);
    int rows = bda_read8(bda_text_rows_less_one) + 1;
    ScreenImage image = blank_image(columns * cell_width, rows * cell_height);
    std::array<Rgb, 16> colours = index_colours();
    uint32_t line_cells = 2u * adapter.crt_offset;
    const std::array<uint8_t, text_memory_bytes>& memory = vga_text_memory();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            uint32_t cell =
                (adapter.display_start + static_cast<uint32_t>(row) * line_cells + column) %
                cell_count;
            uint8_t code = memory[cell * 2];
            uint8_t attribute = memory[cell * 2 + 1];
            const Rgb& ink = colours[attribute & 15];
            const Rgb& paper = colours[(attribute >> 4) & (adapter.blinking ? 7 : 15)];
            for (int dy = 0; dy < cell_height; ++dy) {
                uint8_t bits = rom_font_8x16[code * cell_height + dy];
                for (int dx = 0; dx < cell_width; ++dx)
                    put_pixel(image, column * cell_width + dx, row * cell_height + dy,
                              bits & (0x80 >> dx) ? ink : paper);
            }
        }
    }
    return image;
}

}  // namespace

// Modes the model draws nothing for (CGA graphics, the 256-colour modes)
// give an empty image.
ScreenImage pc_render_screen() {
    const BiosMode& mode = bios_mode_row(bios_get_video_mode() & 0x7F);
    switch (mode.screen) {
        case ScreenKind::text: return render_text();
        case ScreenKind::planar: return render_planar(mode.screen_width, mode.screen_height);
        case ScreenKind::none: return {};
    }
    return {};
}

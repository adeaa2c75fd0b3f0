// Draws a text in a VTB font into a buffer of its own and prints the
// buffer, '#' for ink: what a program using the installed libraries does.
// Usage: consumer [--pc-reset] FONT TEXT
// With --pc-reset it switches the simulated PC on itself first; without,
// the libraries' first call does.

#include <cstdio>
#include <cstring>
#include <vector>

#include "fontlib/font.h"
#include "graphics/gfx.h"
#include "pc/machine.h"
#include "vbuf/vbuf.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--pc-reset") == 0) {
        pc_reset();  // the simulated PC the libraries draw on, switched on
        ++argv;
        --argc;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: consumer [--pc-reset] FONT TEXT\n");
        return 2;
    }
    if (font_open_file(argv[1]) == 0) {
        std::fprintf(stderr, "consumer: %s: not loaded\n", argv[1]);
        return 1;
    }
    const auto* text = reinterpret_cast<const uint8_t*>(argv[2]);
    const auto count = static_cast<int16_t>(std::strlen(argv[2]));
    const int16_t width = font_text_width(text, count);
    const int16_t height = font_text_height(text, count);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    gfx_enter_mode(18);
    vbuf_setup();
    vbuf_select(vbuf_register(pixels.data(), width, height));
    gfx_select_color(15);
    gfx_cursor_to(0, static_cast<int16_t>(height - 1 - font_baseline_drop()));
    font_render(text, count);
    vbuf_release();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            std::putchar(pixels[static_cast<size_t>(y * width + x)] ? '#' : '.');
        std::putchar('\n');
    }
    return 0;
}

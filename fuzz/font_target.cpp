// Fuzz target: any file given to the font loader, and when it loads, the
// metrics and the drawing of every code of the font.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fontlib/font.h"
#include "fuzz/fuzz_support.h"
#include "graphics/gfx.h"
#include "runtime/tool_reset.h"
#include "testing/temp_files.h"

namespace {

// Each code drawn on its own place of a 16 x 16 grid that reaches past
// every edge of the 640 x 480 page, so that drawing gets clipped on all
// four sides; then all codes as one string, escapes included.
void draw_every_code() {
    gfx_enter_mode(18);
    gfx_select_color(15);
    for (int c = 0; c < 256; ++c) {
        const uint8_t code = static_cast<uint8_t>(c);
        const auto x = static_cast<int16_t>(c % 16 * 48 - 40);
        const auto y = static_cast<int16_t>(c / 16 * 36 - 20);
        const int16_t width = font_text_width(&code, 1);
        font_text_height(&code, 1);
        gfx_cursor_to(x, y);
        font_render(&code, 1);
        if (graphics_state.cursor_x != static_cast<int16_t>(x + width) ||
            graphics_state.cursor_y != y)
            fuzz_fault("drawing a code moved the cursor by other than its width");
    }
    std::array<uint8_t, 256> all_codes{};
    for (size_t c = 0; c < all_codes.size(); ++c) all_codes[c] = static_cast<uint8_t>(c);
    const auto count = static_cast<int16_t>(all_codes.size());
    font_text_width(all_codes.data(), count);
    font_text_height(all_codes.data(), count);
    gfx_cursor_to(0, 240);
    font_render(all_codes.data(), count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = scratch_directory() / "font.vtb";
    write_file_bytes(path, std::span(data, size));
    reset_shared_libraries();
    if (font_open_file(path.c_str()) != 0) {
        font_baseline_drop();
        draw_every_code();
    }
    reset_shared_libraries();
    return 0;
}

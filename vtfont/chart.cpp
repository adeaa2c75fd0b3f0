// vtfont chart: every glyph of a font on a labelled grid, as a PNG.

#include <algorithm>
#include <cstdio>

#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "fontlib/glyph_cell.h"
#include "fontlib/glyph_lookup.h"
#include "graphics/gfx.h"
#include "pc/bios.h"
#include "vtfont/command_line.h"
#include "vtfont/loaded_font.h"
#include "vtfont/picture.h"
#include "vtfont/subcommands.h"

namespace {

constexpr int16_t grid_colour = 1;
constexpr int16_t label_colour = 7;
constexpr int16_t baseline_colour = 8;
constexpr int16_t tick_colour = 12;
constexpr int16_t glyph_colour = 15;

// Labels in the adapter's 8 x 16 characters.
constexpr int label_height = 16;
constexpr int glyph_left = 4;  // pixels from the cell's left edge
constexpr int glyph_top = label_height + 2;
constexpr int tick_rows = 2;
constexpr int widest_default_picture = 1600;

int rounded_up(int value, int step) { return (value + step - 1) / step * step; }

struct Layout {
    int first_code = 0, last_code = 0;
    int columns = 16;
    int cell_width = 0, cell_height = 0;
    int tallest = 0;  // rows of the glyph area
    int width = 0, height = 0;
};

Layout chart_layout(int columns) {
    Layout layout;
    const auto blocks = font_file_blocks(font_full_set());
    layout.first_code = blocks.front().first;
    layout.last_code = blocks.back().last;
    layout.columns = columns;
    int widest = 0;
    for (int code = layout.first_code; code <= layout.last_code; ++code) {
        const GlyphView glyph = font_glyph(static_cast<uint8_t>(code));
        // A glyph's stamp reaches as far as its image rows do.
        widest = std::max({widest, int{glyph.width}, glyph_stride(glyph.width) * 8});
        layout.tallest = std::max<int>(layout.tallest, glyph.height);
    }
    layout.cell_width = std::max(rounded_up(glyph_left + widest + 2, 8), 24);
    layout.cell_height = rounded_up(glyph_top + layout.tallest + tick_rows + 2, label_height);
    const int count = layout.last_code - layout.first_code + 1;
    const int rows = (count + columns - 1) / columns;
    layout.width = std::min(count, columns) * layout.cell_width;
    layout.height = rows * layout.cell_height;
    return layout;
}

// The characters of the adapter's font, 8 x 16 each, the first with its
// bottom-left pixel at (x, y): stamped bottom row first, as the status text
// of the library is, but anywhere on a picture of any height.
void draw_label(const char* text, int16_t x, int16_t y) {
    const uint8_t* font = bios_graphics_font();
    for (; *text; ++text, x = static_cast<int16_t>(x + 8)) {
        uint8_t rows[label_height];
        const uint8_t* pattern = font + static_cast<uint8_t>(*text) * label_height;
        for (int k = 0; k < label_height; ++k) rows[k] = pattern[label_height - 1 - k];
        gfx_cursor_to(x, y);
        gfx_stamp_mask(rows, 1, label_height);
    }
}

void draw_cell(const Layout& layout, int code, int left, int top) {
    gfx_select_color(grid_colour);
    const auto right = static_cast<int16_t>(left + layout.cell_width - 1);
    const auto bottom = static_cast<int16_t>(top + layout.cell_height - 1);
    gfx_cursor_to(right, static_cast<int16_t>(top));
    gfx_line_to(right, bottom);
    gfx_cursor_to(static_cast<int16_t>(left), bottom);
    gfx_line_to(right, bottom);

    char label[4];
    std::snprintf(label, sizeof label, "%02X", code);
    gfx_select_color(label_colour);
    draw_label(label, static_cast<int16_t>(left + 8), static_cast<int16_t>(top + label_height - 1));

    // Every image's bottom row is the glyph area's bottom row; the baseline
    // lies the font's baseline drop above it.
    const int area_bottom = top + glyph_top + layout.tallest - 1;
    const auto baseline = static_cast<int16_t>(area_bottom - font_baseline_drop());
    gfx_select_color(baseline_colour);
    gfx_cursor_to(static_cast<int16_t>(left + 1), baseline);
    gfx_line_to(static_cast<int16_t>(right - 1), baseline);

    const GlyphView glyph = font_glyph(static_cast<uint8_t>(code));
    const auto x = static_cast<int16_t>(left + glyph_left);
    if (code != escape_code) {
        const uint8_t byte = static_cast<uint8_t>(code);
        gfx_select_color(glyph_colour);
        gfx_cursor_to(x, baseline);
        font_render(&byte, 1);
    }
    if (glyph.width > 0) {
        const auto tick_x = static_cast<int16_t>(x + glyph.width);
        gfx_select_color(tick_colour);
        gfx_cursor_to(tick_x, static_cast<int16_t>(area_bottom + 1));
        gfx_line_to(tick_x, static_cast<int16_t>(area_bottom + tick_rows));
    }
}

}  // namespace

int chart_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 2) usage_error(usage, "a font file and an output are needed");
    int scale = 0, columns = 16;
    for (const auto& [name, value] : arguments.options) {
        if (name == "scale") scale = option_number(usage, name, value, 1, 8);
        if (name == "columns") columns = option_number(usage, name, value, 1, 64);
    }
    const std::string& font = arguments.operands[0];
    load_font_or_fail(font);

    const Layout layout = chart_layout(columns);
    if (scale == 0) scale = std::clamp(widest_default_picture / std::max(layout.width, 1), 1, 4);
    Picture picture;
    begin_picture(picture, layout.width, layout.height, font);
    for (int code = layout.first_code; code <= layout.last_code; ++code) {
        const int index = code - layout.first_code;
        draw_cell(layout, code, index % columns * layout.cell_width,
                  index / columns * layout.cell_height);
    }
    end_picture();
    write_picture_png(picture, scale, arguments.operands[1]);
    return 0;
}

// vtfont chart: every glyph of a font on a labelled grid, as a PNG. A VTB or
// VTM font is drawn by the font library; a font of another format from its
// glyphs, one cell a character (or code), its first 256 unless --range
// names others.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "base/grouped.h"
#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "fontlib/glyph_lookup.h"
#include "glyph_grid/glyph_cell.h"
#include "graphics/gfx.h"
#include "pc/bios.h"
#include "vtfont/command_line.h"
#include "vtfont/loaded_font.h"
#include "vtfont/model_glyphs.h"
#include "vtfont/picture.h"
#include "vtfont/source_file.h"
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
// The cells a chart of a larger font draws unless --range names others.
constexpr size_t default_cells = 256;

int rounded_up(int value, int step) { return (value + step - 1) / step * step; }

// The keys from first to last, each a character (or a code).
struct KeyRange {
    int32_t first = 0, last = 0;
};

bool in_ranges(const std::vector<KeyRange>& ranges, int32_t key) {
    return ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [key](KeyRange range) {
               return key >= range.first && key <= range.last;
           });
}

// "U+0400-U+04FF,U+2500": hexadecimal keys after U+ (or 0x), each range one
// key or two, comma-separated.
std::vector<KeyRange> parse_ranges(const std::string& usage, const std::string& value) {
    std::vector<KeyRange> ranges;
    size_t at = 0;
    auto key = [&](int32_t& into) {
        const std::string prefix = value.substr(at, 2);
        if (prefix != "U+" && prefix != "u+" && prefix != "0x" && prefix != "0X") return false;
        at += 2;
        const char* end = value.data() + value.size();
        const auto [next, error] = std::from_chars(value.data() + at, end, into, 16);
        const bool read = error == std::errc{} && next > value.data() + at;
        at = static_cast<size_t>(next - value.data());
        return read && into >= 0 && into <= 0x10FFFF;
    };
    for (;;) {
        KeyRange range;
        bool good = key(range.first);
        range.last = range.first;
        if (good && at < value.size() && value[at] == '-') ++at, good = key(range.last);
        if (!good || range.last < range.first)
            usage_error(usage, "--range is U+XXXX or U+XXXX-U+YYYY, comma-separated, not '%s'",
                        value.c_str());
        ranges.push_back(range);
        if (at == value.size()) return ranges;
        if (value[at++] != ',')
            usage_error(usage, "--range is U+XXXX or U+XXXX-U+YYYY, comma-separated, not '%s'",
                        value.c_str());
    }
}

struct Layout {
    std::vector<int32_t> keys;  // one cell each, in order
    int columns = 16;
    bool characters = false;  // keys labelled as characters (0041) rather than codes (41)
    int origin = glyph_left;  // the glyph's origin, pixels from the cell's left edge
    int cell_width = 0, cell_height = 0;
    int tallest = 0;  // rows of the glyph area
    int width = 0, height = 0;
};

// The key's label, in hexadecimal.
std::string key_label(const Layout& layout, int32_t key) {
    char label[16];
    std::snprintf(label, sizeof label, layout.characters ? "%04X" : "%02X",
                  static_cast<unsigned>(key));
    return label;
}

// The cells' size and the picture's, for glyphs `widest` pixels from the
// origin's left (ink left of it included) and `tallest` rows.
void size_cells(Layout& layout, int widest) {
    size_t digits = 0;
    for (const int32_t key : layout.keys) digits = std::max(digits, key_label(layout, key).size());
    layout.cell_width =
        std::max(rounded_up(layout.origin + widest + 2, 8), 8 * static_cast<int>(digits) + 8);
    layout.cell_height = rounded_up(glyph_top + layout.tallest + tick_rows + 2, label_height);
    const int count = static_cast<int>(layout.keys.size());
    const int rows = (count + layout.columns - 1) / layout.columns;
    layout.width = std::min(count, layout.columns) * layout.cell_width;
    layout.height = rows * layout.cell_height;
}

// The codes of the font library's current font.
Layout library_layout(int columns, const std::vector<KeyRange>& ranges) {
    Layout layout;
    const auto blocks = font_file_blocks(font_full_set());
    layout.columns = columns;
    int widest = 0;
    for (int code = blocks.front().first; code <= blocks.back().last; ++code) {
        if (!in_ranges(ranges, code)) continue;
        layout.keys.push_back(code);
        const GlyphView glyph = font_glyph(static_cast<uint8_t>(code));
        // A glyph's stamp reaches as far as its image rows do.
        widest = std::max({widest, int{glyph.width}, glyph_stride(glyph.width) * 8});
        layout.tallest = std::max<int>(layout.tallest, glyph.height);
    }
    size_cells(layout, widest);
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

// The grid on the cell's right and bottom, the key above the glyph area and
// the baseline `drop` rows above the area's bottom row, which it returns.
int16_t draw_cell_frame(const Layout& layout, int32_t key, int left, int top, int drop) {
    gfx_select_color(grid_colour);
    const auto right = static_cast<int16_t>(left + layout.cell_width - 1);
    const auto bottom = static_cast<int16_t>(top + layout.cell_height - 1);
    gfx_cursor_to(right, static_cast<int16_t>(top));
    gfx_line_to(right, bottom);
    gfx_cursor_to(static_cast<int16_t>(left), bottom);
    gfx_line_to(right, bottom);

    gfx_select_color(label_colour);
    draw_label(key_label(layout, key).c_str(), static_cast<int16_t>(left + 8),
               static_cast<int16_t>(top + label_height - 1));

    const auto baseline = static_cast<int16_t>(top + glyph_top + layout.tallest - 1 - drop);
    gfx_select_color(baseline_colour);
    gfx_cursor_to(static_cast<int16_t>(left + 1), baseline);
    gfx_line_to(static_cast<int16_t>(right - 1), static_cast<int16_t>(baseline));
    return baseline;
}

// The tick under the glyph area at column x: where the next glyph starts.
void draw_tick(const Layout& layout, int x, int top) {
    const int area_bottom = top + glyph_top + layout.tallest - 1;
    gfx_select_color(tick_colour);
    gfx_cursor_to(static_cast<int16_t>(x), static_cast<int16_t>(area_bottom + 1));
    gfx_line_to(static_cast<int16_t>(x), static_cast<int16_t>(area_bottom + tick_rows));
}

// A code of the font library's font: every image's bottom row is the glyph
// area's bottom row, the baseline the font's baseline drop above it.
void draw_library_cell(const Layout& layout, int code, int left, int top) {
    const int16_t baseline = draw_cell_frame(layout, code, left, top, font_baseline_drop());
    const GlyphView glyph = font_glyph(static_cast<uint8_t>(code));
    const auto x = static_cast<int16_t>(left + glyph_left);
    if (code != escape_code) {
        const uint8_t byte = static_cast<uint8_t>(code);
        gfx_select_color(glyph_colour);
        gfx_cursor_to(x, baseline);
        font_render(&byte, 1);
    }
    if (glyph.width > 0) draw_tick(layout, x + glyph.width, top);
}

// A font of another format: its glyphs, the rows below the baseline under
// the baseline of every cell.
struct ModelChart {
    KeyedGlyphs keyed;
    LineRows rows;
};

void draw_model_cell(const Layout& layout, const ModelChart& chart, int32_t key, int left,
                     int top) {
    const int16_t baseline = draw_cell_frame(layout, key, left, top, chart.rows.below);
    const BitmapGlyph& glyph = *chart.keyed.glyphs.at(key);
    gfx_select_color(glyph_colour);
    draw_model_glyph(glyph, left + layout.origin, baseline);
    if (glyph.advance > 0) draw_tick(layout, left + layout.origin + glyph.advance, top);
}

// A key as --range takes it: U+0416, or 0x41 for a code.
std::string key_name(int32_t key, bool character) {
    char text[16];
    std::snprintf(text, sizeof text, character ? "U+%04X" : "0x%02X", static_cast<unsigned>(key));
    return text;
}

// The cells of a font of another format: the keys in the ranges, or its
// first 256 with a note on how to see the others.
Layout model_layout(const std::string& file, const BitmapFont& font, ModelChart& chart, int columns,
                    const std::vector<KeyRange>& ranges) {
    Layout layout;
    layout.columns = columns;
    layout.characters = chart.keyed.by_character;
    std::vector<int32_t> keys;
    for (const auto& [key, glyph] : chart.keyed.glyphs)
        if (in_ranges(ranges, key)) keys.push_back(key);
    if (keys.empty())
        work_failure(file, ranges.empty() ? "it has no glyph to chart"
                                          : "none of its glyphs lies in --range");
    if (ranges.empty() && keys.size() > default_cells) {
        const int32_t next = keys[default_cells];
        const int32_t next_last = keys[std::min(keys.size(), 2 * default_cells) - 1];
        std::string range = key_name(next, layout.characters);
        range += '-';
        range += key_name(next_last, layout.characters);
        work_warning(file,
                     "note: the chart shows the first %zu of its %s %s, up to %s; --range %s "
                     "draws the next %zu (ranges comma-separated)",
                     default_cells, grouped(keys.size()).c_str(),
                     layout.characters ? "characters" : "codes",
                     key_name(keys[default_cells - 1], layout.characters).c_str(), range.c_str(),
                     std::min(keys.size() - default_cells, default_cells));
        keys.resize(default_cells);
    }
    layout.keys = keys;
    std::vector<const BitmapGlyph*> shown;
    int left_of_origin = 0, right_of_origin = 0;
    for (const int32_t key : keys) {
        const BitmapGlyph& glyph = *chart.keyed.glyphs.at(key);
        shown.push_back(&glyph);
        if (glyph.width > 0 && glyph.height > 0) {
            left_of_origin = std::max(left_of_origin, within_pictures(-int64_t{glyph.left}));
            right_of_origin =
                std::max(right_of_origin, within_pictures(int64_t{glyph.left} + glyph.width));
        }
        right_of_origin = std::max(right_of_origin, glyph.advance);
    }
    chart.rows = line_rows(font, shown);
    layout.tallest = chart.rows.above + chart.rows.below;
    layout.origin = glyph_left + left_of_origin;
    size_cells(layout, right_of_origin);
    return layout;
}

}  // namespace

int chart_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 2) usage_error(usage, "a font file and an output are needed");
    int scale = 0, columns = 16;
    std::vector<KeyRange> ranges;
    for (const auto& [name, value] : arguments.options) {
        if (name == "scale") scale = option_number(usage, name, value, 1, largest_picture_scale);
        if (name == "columns") columns = option_number(usage, name, value, 1, 64);
        if (name == "range") ranges = parse_ranges(usage, value);
    }
    const std::string& font = arguments.operands[0];
    check_picture_name(arguments.operands[1]);

    const bool from_library = for_the_font_library(font);
    Layout layout;
    BitmapFont model;
    ModelChart chart;
    if (from_library) {
        load_font_or_fail(font);
        layout = library_layout(columns, ranges);
        if (layout.keys.empty()) work_failure(font, "none of its codes lies in --range");
    } else {
        model = model_font(font, arguments, usage);
        chart.keyed = keyed_glyphs(model);
        layout = model_layout(font, model, chart, columns, ranges);
    }
    if (scale == 0) scale = std::clamp(widest_default_picture / std::max(layout.width, 1), 1, 4);
    Picture picture;
    begin_picture(picture, layout.width, layout.height, font);
    for (size_t index = 0; index < layout.keys.size(); ++index) {
        const int left = static_cast<int>(index) % layout.columns * layout.cell_width;
        const int top = static_cast<int>(index) / layout.columns * layout.cell_height;
        if (from_library)
            draw_library_cell(layout, layout.keys[index], left, top);
        else
            draw_model_cell(layout, chart, layout.keys[index], left, top);
    }
    end_picture();
    write_picture_png(picture, scale, arguments.operands[1]);
    return 0;
}

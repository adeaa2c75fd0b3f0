#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/character_glyphs.h"
#include "formats/png_image.h"
#include "formats/png_sheet.h"
#include "formats/png_sheet_grid.h"
#include "pc/bios.h"

namespace {

// The palette's slots. Everything inside a glyph area but the ink is
// lighter than half, so that the ink stays the only dark colour there
// whatever an editor does to the palette.
enum SheetColour : uint8_t {
    paper,      // the area above the baseline, and the margins
    ink,        // the glyphs' pixels
    below,      // the area below the baseline
    cell,       // a cell outside its area, and a cell of no character
    grid_line,  // the lines between the cells
    label,      // the labels' characters
};
// A constant, not a vector: nothing to build (and fault in) at every start.
constexpr std::array<PngColour, 6> sheet_palette = {{
    {255, 255, 255, 255},
    {0, 0, 0, 255},
    {238, 238, 255, 255},
    {216, 216, 216, 255},
    {112, 144, 208, 255},
    {64, 64, 64, 255},
}};

constexpr int label_width = 8;  // the adapter's characters
constexpr int label_height = 16;
constexpr int head_height = label_height + 2;

struct Canvas {
    PaletteImage image;
    void fill(int x, int y, int width, int height, uint8_t colour) {
        for (int row = y; row < y + height; ++row)
            std::fill_n(image.indices.begin() + static_cast<ptrdiff_t>(row) * image.width + x,
                        width, colour);
    }
    void set(int x, int y, uint8_t colour) {
        image.indices[static_cast<size_t>(y) * image.width + x] = colour;
    }
    void text(const std::string& characters, int x, int y) {
        for (const char c : characters) {
            const uint8_t* pattern = rom_font_8x16 + static_cast<uint8_t>(c) * label_height;
            for (int row = 0; row < label_height; ++row)
                for (int column = 0; column < label_width; ++column)
                    if (pattern[row] >> (7 - column) & 1) set(x + column, y + row, label);
            x += label_width;
        }
    }
};

// The glyph area of every glyph: the advances and the ink boxes, and the
// font's ascent and descent, all from one origin.
SheetGrid measured_grid(const BitmapFont& font) {
    int leftmost = 0, rightmost = 1, top = std::max(font.ascent, 0),
        depth = std::max(font.descent, 0);
    std::vector<int32_t> characters;
    for (const BitmapGlyph& glyph : font.glyphs) {
        characters.push_back(glyph.character);
        rightmost = std::max(rightmost, glyph.advance);
        if (glyph.width == 0 || glyph.height == 0) continue;
        leftmost = std::min(leftmost, glyph.left);
        rightmost = std::max(rightmost, glyph.left + glyph.width);
        top = std::max(top, glyph.bottom + glyph.height);
        depth = std::max(depth, -glyph.bottom);
    }
    SheetGrid grid;
    grid.area_width = rightmost - leftmost;
    grid.area_height = std::max(top + depth, 1);
    grid.origin = -leftmost;
    grid.baseline = top;
    grid.pitch_x = std::max(grid.area_width, label_width) + 1;
    grid.pitch_y = std::max(grid.area_height, label_height) + 1;
    grid.row_starts = sheet_row_starts(characters);
    return grid;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::vector<PngText> sheet_texts(const BitmapFont& font, const SheetGrid& grid) {
    std::vector<std::string> characters, codes, advances, boxes;
    bool any_code = false;
    for (const BitmapGlyph& glyph : font.glyphs) {
        characters.push_back(sheet_character_name(glyph.character));
        codes.push_back(glyph.code == no_key ? "-" : std::to_string(glyph.code));
        any_code = any_code || glyph.code != no_key;
        advances.push_back(std::to_string(glyph.advance));
        boxes.push_back(std::to_string(glyph.left) + "," + std::to_string(glyph.bottom) + "," +
                        std::to_string(glyph.width) + "," + std::to_string(glyph.height));
    }
    std::vector<PngText> texts = {
        {sheet_version_key, sheet_version},
        {cell_key, std::to_string(grid.area_width) + "x" + std::to_string(grid.area_height)},
        {origin_key, std::to_string(grid.origin)},
        {baseline_key, std::to_string(grid.baseline)},
        {grid_key, std::to_string(grid.left) + "," + std::to_string(grid.top) + "," +
                       std::to_string(grid.pitch_x) + "," + std::to_string(grid.pitch_y)},
        {characters_key, joined(characters)},
    };
    if (any_code) texts.push_back({codes_key, joined(codes)});
    texts.push_back({advances_key, joined(advances)});
    texts.push_back({ink_boxes_key, joined(boxes)});
    texts.push_back({ascent_key, std::to_string(font.ascent)});
    texts.push_back({descent_key, std::to_string(font.descent)});
    texts.push_back({pixel_size_key, std::to_string(font.pixel_size)});
    texts.push_back({family_key, font.family});
    texts.push_back({style_key, font.style});
    texts.push_back({spacing_key, spacing_names[static_cast<int>(font.spacing)]});
    if (!font.code_page.empty()) texts.push_back({code_page_key, font.code_page});
    for (const auto& [name, value] : font.properties) {
        const std::string key = property_prefix + name;
        const bool printable = std::all_of(name.begin(), name.end(), [](char c) {
            return c > ' ' && static_cast<unsigned char>(c) < 0x7F;
        });
        if (name.empty() || !printable || key.size() > 79)
            throw FormatError("the property \"" + name + "\" has no name a PNG text chunk takes");
        texts.push_back({key, value});
    }
    return texts;
}

void check_characters(const BitmapFont& font) {
    std::vector<int32_t> characters;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.character > 0x10FFFF || (glyph.character >= 0xD800 && glyph.character <= 0xDFFF))
            throw FormatError(sheet_character_name(glyph.character) + " is no character");
        characters.push_back(glyph.character);
    }
    std::sort(characters.begin(), characters.end());
    const auto twin = std::adjacent_find(characters.begin(), characters.end());
    if (twin != characters.end())
        throw FormatError("two glyphs of " + sheet_character_name(*twin) +
                          ": a sheet holds one glyph a character");
}

void draw_labels(Canvas& canvas, const SheetGrid& grid, int row_label_left) {
    static const char digits[] = "0123456789ABCDEF";
    for (int column = 0; column < sheet_columns; ++column)
        canvas.text(std::string(1, digits[column]),
                    grid.left + column * grid.pitch_x + (grid.pitch_x - 1 - label_width) / 2, 1);
    for (size_t row = 0; row < grid.row_starts.size(); ++row)
        canvas.text(sheet_character_name(grid.row_starts[row]), row_label_left,
                    grid.top + static_cast<int>(row) * grid.pitch_y +
                        (grid.pitch_y - 1 - label_height) / 2);
}

void draw_glyph(Canvas& canvas, const SheetGrid& grid, const BitmapGlyph& glyph) {
    int x = 0, y = 0;
    sheet_area_of(grid, glyph.character, x, y);
    canvas.fill(x, y, grid.area_width, grid.baseline, paper);
    canvas.fill(x, y + grid.baseline, grid.area_width, grid.area_height - grid.baseline, below);
    const int box_x = x + grid.origin + glyph.left;
    const int box_y = y + grid.baseline - glyph.bottom - glyph.height;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph_pixel(glyph, column, row)) canvas.set(box_x + column, box_y + row, ink);
}

}  // namespace

void write_png_sheet(const ByteSink& sink, const BitmapFont& all, const WriteOptions&) {
    const BitmapFont font = glyphs_with_characters(all);
    check_characters(font);
    SheetGrid grid = measured_grid(font);
    const int32_t last_row = grid.row_starts.empty() ? 0 : grid.row_starts.back();
    const int row_label_width =
        static_cast<int>(sheet_character_name(last_row).size()) * label_width;
    const int64_t width = row_label_width + 4 + int64_t{sheet_columns} * grid.pitch_x + 1;
    const int64_t height =
        head_height +
        static_cast<int64_t>(std::max<size_t>(grid.row_starts.size(), 1)) * grid.pitch_y + 1;
    if (width > largest_png_side || height > largest_png_side ||
        width * height > largest_png_pixels)
        throw FormatError("a sheet of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels is more than a PNG here holds");
    grid.left = row_label_width + 4 + 1;
    grid.top = head_height + 1;

    Canvas canvas;
    canvas.image.width = static_cast<int>(width);
    canvas.image.height = static_cast<int>(height);
    canvas.image.palette.assign(sheet_palette.begin(), sheet_palette.end());
    canvas.image.indices.assign(static_cast<size_t>(width * height), paper);
    const int grid_left = grid.left - 1, grid_top = grid.top - 1;
    canvas.fill(grid_left, grid_top, canvas.image.width - grid_left, canvas.image.height - grid_top,
                grid_line);
    for (size_t row = 0; row < grid.row_starts.size(); ++row)
        for (int column = 0; column < sheet_columns; ++column)
            canvas.fill(grid.left + column * grid.pitch_x,
                        grid.top + static_cast<int>(row) * grid.pitch_y, grid.pitch_x - 1,
                        grid.pitch_y - 1, cell);
    draw_labels(canvas, grid, 2);
    for (const BitmapGlyph& glyph : font.glyphs) draw_glyph(canvas, grid, glyph);
    write_palette_png(sink, canvas.image, sheet_texts(font, grid));
}

/*
 * Packs a font's glyphs onto square pages, writes each page as a PNG beside the output and
 * describes them all in BMFont's text form. write_bmfont drops the glyphs without a character,
 * runs the checks, settles the side of the pages and then places the glyphs. The drawing and the
 * text both read those places by glyph index, so the glyph list must stay as it is from the
 * packing on. The pages go out through options.companions while the text is gathered, and the sink
 * gets the text in one block at the end.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "base/file_name.h"
#include "formats/bmfont_format.h"
#include "formats/character_glyphs.h"
#include "formats/png_image.h"

namespace {

constexpr int smallest_page = 256;
constexpr int largest_page = 4096;
constexpr int gap = 1;  // pixels between two glyphs on a page

struct Place {
    int page = 0, x = 0, y = 0;
};

// A glyph without an image takes no room on a page but still gets its char line, so the area and
// the packing have to leave out the same glyphs.
bool has_image(const BitmapGlyph& glyph) { return glyph.width > 0 && glyph.height > 0; }

// The side of the pages: the smallest that holds the largest glyph and,
// up to the largest page, the area of them all.
int page_side(const BitmapFont& font) {
    // Each glyph counts with its gap: 8 by 16 pixels count as 9 * 17 = 153, so 428 such glyphs
    // (65484) stay on a side of 256 and 429 (65637) move to 512.
    int64_t area = 0;
    int side = smallest_page;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (!has_image(glyph)) continue;
        area += int64_t{glyph.width + gap} * (glyph.height + gap);
        // The gap counts here too, so a glyph 256 pixels wide already asks for 512. The second
        // condition ends the doubling for a huge glyph once the side has passed largest_png_side.
        while (side < std::max(glyph.width, glyph.height) + gap && side <= largest_png_side)
            side *= 2;
    }
    while (side < largest_page && area > int64_t{side} * side) side *= 2;
    // Multiplied in 64 bits, as the square of a side of 65536 is past an int.
    if (int64_t{side} * side > largest_png_pixels)
        throw FormatError("a glyph needs a page of " + std::to_string(side) + " x " +
                          std::to_string(side) + " pixels, more than a PNG here holds");
    return side;
}

// Shelves, tallest glyphs first, each shelf as tall as its first glyph.
std::vector<Place> shelf_places(const BitmapFont& font, int side, int& pages) {
    std::vector<size_t> order;
    for (size_t i = 0; i < font.glyphs.size(); ++i)
        if (has_image(font.glyphs[i])) order.push_back(i);
    // Falling heights let the first glyph of a shelf set its height, since no later one is taller.
    // Glyphs of equal height keep the font's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return font.glyphs[a].height > font.glyphs[b].height;
    });
    // Filled by glyph index, not in packing order. A glyph without an image keeps page 0, x 0 and
    // y 0.
    std::vector<Place> places(font.glyphs.size());
    Place at;
    int shelf_height = 0;
    // One page even for a font without images, because drawn_pages looks up a page for each glyph.
    pages = 1;
    for (const size_t i : order) {
        const BitmapGlyph& glyph = font.glyphs[i];
        // The shelf is closed before the page is tested, since the new shelf's y decides whether
        // the glyph still fits. On a side of 256, glyphs of 8 by 16 stand 28 to a shelf (the last
        // at x 243, while the next would end at 252 + 8 = 260) and 15 shelves to a page. That
        // makes 420, so 425 of them need a second page although their area fits one.
        if (at.x + glyph.width > side) at = {at.page, 0, at.y + shelf_height}, shelf_height = 0;
        if (at.y + glyph.height > side) at = {at.page + 1, 0, 0}, shelf_height = 0, ++pages;
        places[i] = at;
        at.x += glyph.width + gap;
        shelf_height = std::max(shelf_height, glyph.height + gap);
    }
    return places;
}

// Glyph white on transparency, one bit a pixel.
std::vector<PaletteImage> drawn_pages(const BitmapFont& font, const std::vector<Place>& places,
                                      int side, int pages) {
    std::vector<PaletteImage> images(static_cast<size_t>(pages));
    for (PaletteImage& image : images) {
        image.width = image.height = side;
        // Index 0 is clear and index 1 opaque. Both are white, so the pixels differ in alpha
        // alone.
        image.palette = {{255, 255, 255, 0}, {255, 255, 255, 255}};
        image.indices.assign(static_cast<size_t>(side) * side, 0);
    }
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BitmapGlyph& glyph = font.glyphs[i];
        PaletteImage& image = images[static_cast<size_t>(places[i].page)];
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (glyph_pixel(glyph, column, row))
                    image.indices[static_cast<size_t>(places[i].y + row) * side + places[i].x +
                                  column] = 1;
    }
    return images;
}

void check_characters(const BitmapFont& font) {
    std::vector<int32_t> characters;
    for (const BitmapGlyph& glyph : font.glyphs) characters.push_back(glyph.character);
    // Sorting this copy brings equal characters side by side for adjacent_find and leaves the
    // glyphs in their order.
    std::sort(characters.begin(), characters.end());
    if (std::adjacent_find(characters.begin(), characters.end()) != characters.end())
        throw FormatError("two glyphs of one character: BMFont holds one glyph an id");
    if (font.family.find_first_of("\"\n\r") != std::string::npos)
        throw FormatError("the family name \"" + font.family +
                          "\" holds a character BMFont's "
                          "quoted names cannot");
}

std::string page_stem(const std::string& out_name) {
    const std::string stem = path_stem(out_name);
    return stem.empty() ? "font" : stem;
}

void add(std::string& text, const char* key, int value) {
    text += ' ';
    text += key;
    text += '=';
    text += std::to_string(value);
}

}  // namespace

void write_bmfont(const ByteSink& sink, const BitmapFont& all, const WriteOptions& options) {
    const BitmapFont font = glyphs_with_characters(all);
    check_characters(font);
    // Tested before the packing and drawing, while nothing has been written.
    if (!options.companions.write)
        throw FormatError("BMFont's pages are files beside it, which nothing here writes");
    const int side = page_side(font);
    int pages = 0;
    const std::vector<Place> places = shelf_places(font, side, pages);

    const bool bold = font.style.find("Bold") != std::string::npos;
    const bool italic = font.style.find("Italic") != std::string::npos ||
                        font.style.find("Oblique") != std::string::npos;
    std::string text = "info face=\"" + font.family + "\"";
    add(text, "size", font.pixel_size);
    add(text, "bold", bold);
    add(text, "italic", italic);
    text += " charset=\"\"";
    add(text, "unicode", 1);
    add(text, "stretchH", 100);
    add(text, "smooth", 0);
    add(text, "aa", 1);
    // The spacing repeats gap as literal text, so the two have to change together.
    text += " padding=0,0,0,0 spacing=1,1";
    add(text, "outline", 0);
    text += "\ncommon";
    add(text, "lineHeight", font.ascent + font.descent);
    add(text, "base", font.ascent);
    add(text, "scaleW", side);
    add(text, "scaleH", side);
    add(text, "pages", pages);
    add(text, "packed", 0);
    add(text, "alphaChnl", 0);
    add(text, "redChnl", 4);
    add(text, "greenChnl", 4);
    add(text, "blueChnl", 4);
    text += '\n';
    const std::string stem = page_stem(options.out_name);
    const std::vector<PaletteImage> images = drawn_pages(font, places, side, pages);
    for (int page = 0; page < pages; ++page) {
        const std::string name = stem + "_" + std::to_string(page) + ".png";
        text += "page id=" + std::to_string(page) + " file=\"" + name + "\"\n";
        std::vector<uint8_t> png;
        write_palette_png(memory_sink(png), images[static_cast<size_t>(page)], {});
        options.companions.write(options.companions.context, name, png);
    }
    text += "chars count=" + std::to_string(font.glyphs.size()) + "\n";
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BitmapGlyph& glyph = font.glyphs[i];
        text += "char";
        add(text, "id", glyph.character);
        add(text, "x", places[i].x);
        add(text, "y", places[i].y);
        add(text, "width", glyph.width);
        add(text, "height", glyph.height);
        add(text, "xoffset", glyph.left);
        // Counted from the top of the line down to the glyph's top row, while bottom counts up
        // from the baseline: with an ascent of 4, a bottom of -2 and a height of 4 it is 4 + 2 - 4
        // = 2.
        add(text, "yoffset", font.ascent - glyph.bottom - glyph.height);
        add(text, "xadvance", glyph.advance);
        add(text, "page", places[i].page);
        add(text, "chnl", 15);
        text += '\n';
    }
    text += "kernings count=0\n";
    sink_write_block(sink, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

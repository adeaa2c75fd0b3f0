/*
 * Turns a font into the text of a C header: an explaining comment, the shared types, an array of
 * row bytes, a glyph table and one struct that ties them together. write_c_source takes the glyphs
 * sorted by character and walks that list twice, once for the bytes and once for the table. The
 * table's bitmap offsets are right only because both walks keep the same order and skip the same
 * glyphs. The text gathers in memory and reaches the sink at the end, so a failed check throws
 * before any output.
 */
#include "formats/c_source_format.h"

#include <cstdint>
#include <string>

#include "formats/c_text.h"

namespace {

// The types are declared once for every font header a program includes.
const char* const layout = R"(/* %s: a bitmap font of %zu glyphs for C programs, written by vtfont.
 *
 * %s_bitmaps holds each glyph's pixels, one glyph after the other: `height`
 * rows, the top row first, (width + 7) / 8 bytes a row, bit 7 (0x80) the
 * leftmost pixel, bits past the width 0.
 * %s_glyphs lists the glyphs by character, lowest first (for bsearch):
 *   character  its Unicode value
 *   bitmap     where its rows start in %s_bitmaps
 *   width, height  its pixels' box (0 by 0 for a glyph without pixels)
 *   x_offset   columns from the pen to the box's left column (below 0: left of it)
 *   y_offset   rows from the baseline down to the box's top row (below 0: above it)
 *   advance    columns the pen moves on to the next glyph
 * So the pixel (x, y) of a glyph, y = 0 its top row, lies at column
 * pen_x + x_offset + x of row baseline_y + y_offset + y, rows counted
 * downwards. %s_font holds the lot with the font's ascent (rows above the
 * baseline) and descent (rows below it).
 */
#ifndef %s
#define %s

#include <stdint.h>

#ifndef VTFONT_FONT_TYPES
#define VTFONT_FONT_TYPES
struct vtfont_glyph {
    uint32_t character;
    uint32_t bitmap;
    uint16_t width, height;
    int16_t x_offset, y_offset;
    int16_t advance;
};

struct vtfont_font {
    const uint8_t *bitmaps;
    const struct vtfont_glyph *glyphs;
    uint32_t glyph_count;
    uint16_t ascent, descent;
};
#endif

)";

// One line a row, its pixels drawn in the comment.
void add_bitmap(std::string& text, const BitmapGlyph& glyph) {
    append_formatted(text, "    /* %s */\n", character_comment(glyph.character).c_str());
    const size_t row_bytes = static_cast<size_t>(glyph_row_bytes(glyph));
    // The second condition keeps out a glyph with rows but no columns, which would give lines
    // without bytes. The array gets height * row_bytes bytes a glyph while the table's offsets
    // count bits.size(), so the two must be equal.
    for (int row = 0; row < glyph.height && glyph_has_pixels(glyph); ++row) {
        text += "   ";
        for (size_t byte = 0; byte < row_bytes; ++byte)
            append_formatted(text, " 0x%02X,",
                             glyph.bits[static_cast<size_t>(row) * row_bytes + byte]);
        text += " /* ";
        for (int column = 0; column < glyph.width; ++column)
            text += glyph_pixel(glyph, column, row) ? '#' : '.';
        text += " */\n";
    }
}

}  // namespace

void write_c_source(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options) {
    const std::string name = c_identifier(options);
    const std::string guard = c_guard(name);
    const std::vector<const BitmapGlyph*> glyphs = glyphs_by_character(font);
    // A font with neither family nor style leaves only the joining space, and the C name then
    // serves as the title.
    const std::string title =
        (font.family + " " + font.style).find_first_not_of(' ') == std::string::npos
            ? name
            : font.family + " " + font.style;
    std::string text;
    // The arguments follow the places in layout: the title, the count, the name four times and the
    // guard twice. A percent sign added to layout's prose has to be doubled.
    append_formatted(text, layout, title.c_str(), glyphs.size(), name.c_str(), name.c_str(),
                     name.c_str(), name.c_str(), guard.c_str(), guard.c_str());

    // A table of no glyphs still has one byte: C has no empty arrays.
    append_formatted(text, "static const uint8_t %s_bitmaps[] = {\n", name.c_str());
    // Stays 0 for a font of nothing but blank glyphs as well as for an empty one.
    size_t bitmap_bytes = 0;
    for (const BitmapGlyph* glyph : glyphs) {
        add_bitmap(text, *glyph);
        if (glyph_has_pixels(*glyph)) bitmap_bytes += glyph->bits.size();
    }
    if (bitmap_bytes == 0) text += "    0x00,\n";
    text += "};\n\n";

    append_formatted(text, "static const struct vtfont_glyph %s_glyphs[] = {\n", name.c_str());
    // Where the next glyph's rows start. A blank glyph, then one of 3 bytes, then one of 4 start
    // at 0, 0 and 3, and a fourth would start at 7.
    uint32_t offset = 0;
    for (const BitmapGlyph* glyph : glyphs) {
        const int32_t character = glyph->character;
        const bool pixels = glyph_has_pixels(*glyph);
        // The font counts rows upwards and the table downwards, so the top edge is negated below:
        // a bottom of -2 and a height of 4 give a top of 2 and a y_offset of -2. A glyph without
        // pixels gets zeros whatever its box says, so its offsets cannot fail the range checks.
        const int left = pixels ? glyph->left : 0, top = pixels ? glyph->bottom + glyph->height : 0;
        append_formatted(
            text, "    {0x%04X, %u, %d, %d, %d, %d, %d}, /* %s */\n",
            static_cast<unsigned>(character), offset,
            checked_field(pixels ? glyph->width : 0, 0, UINT16_MAX, field_of("width", character)),
            checked_field(pixels ? glyph->height : 0, 0, UINT16_MAX, field_of("height", character)),
            checked_field(left, INT16_MIN, INT16_MAX, field_of("x offset", character)),
            checked_field(-top, INT16_MIN, INT16_MAX, field_of("y offset", character)),
            checked_field(glyph->advance, INT16_MIN, INT16_MAX, field_of("advance", character)),
            character_comment(character).c_str());
        if (pixels) offset += static_cast<uint32_t>(glyph->bits.size());
    }
    // The filler entry only keeps the array from being empty. The count written into the font
    // struct is still 0, so a search by that count does not reach it.
    if (glyphs.empty()) text += "    {0, 0, 0, 0, 0, 0, 0},\n";
    text += "};\n\n";

    append_formatted(text,
                     "static const struct vtfont_font %s_font = {%s_bitmaps, %s_glyphs, %zu, %d, "
                     "%d};\n\n#endif\n",
                     name.c_str(), name.c_str(), name.c_str(), glyphs.size(),
                     checked_field(font.ascent, 0, UINT16_MAX, "the ascent"),
                     checked_field(font.descent, 0, UINT16_MAX, "the descent"));
    sink_write_block(sink, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

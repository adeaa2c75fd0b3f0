/*
 * Turns a bitmap font into the text of a C header: an array of packed pixel bytes, a table of
 * glyph entries and the struct that joins them. write_gfx checks the font as a whole, then walks
 * the glyphs in character order, filling both arrays in one pass while a running byte offset ties
 * each entry to its pixels. gfx_last_fitting_character makes the same walk without writing, to
 * find where that offset runs out.
 */
#include "formats/gfx_format.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/c_text.h"

namespace {

constexpr int32_t last_gfx_character = 0xFFFF;
// Bounds where a glyph's bytes start, not where they end.
constexpr uint32_t last_bitmap_offset = 0xFFFF;

// gfxfont.h's own guard: a program that included it has the types already,
// and one that includes it after this header gets them once.
const char* const opening =
    R"(/* %s as a GFXfont for Arduino-style display libraries, written by vtfont:
 * %zu characters from 0x%04X to 0x%04X, a line %d pixels high.
 */
#ifndef %s
#define %s

#include <stdint.h>

#ifndef PROGMEM
#define PROGMEM
#endif

#ifndef _GFXFONT_H_
#define _GFXFONT_H_
typedef struct {
    uint16_t bitmapOffset;
    uint8_t width;
    uint8_t height;
    uint8_t xAdvance;
    int8_t xOffset;
    int8_t yOffset;
} GFXglyph;

typedef struct {
    uint8_t *bitmap;
    GFXglyph *glyph;
    uint16_t first;
    uint16_t last;
    uint8_t yAdvance;
} GFXfont;
#endif

)";

// The glyph's pixels as one run of bits, padded to a whole byte.
std::vector<uint8_t> packed_bits(const BitmapGlyph& glyph) {
    if (!glyph_has_pixels(glyph)) return {};
    // Rounds up to whole bytes: 3 x 3 pixels are 9 bits and take 2 bytes. Rows .#., #.# and ###
    // follow on without padding between them, so they become 0x57, 0x80.
    std::vector<uint8_t> packed((static_cast<size_t>(glyph.width) * glyph.height + 7) / 8, 0);
    size_t bit = 0;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column, ++bit)
            if (glyph_pixel(glyph, column, row))
                packed[bit / 8] |= static_cast<uint8_t>(0x80 >> bit % 8);
    return packed;
}

// Must give the length packed_bits returns, or the offsets foreseen below would drift from those
// write_gfx stores.
size_t packed_size(const BitmapGlyph& glyph) {
    return glyph_has_pixels(glyph) ? (static_cast<size_t>(glyph.width) * glyph.height + 7) / 8 : 0;
}

}  // namespace

int32_t gfx_last_fitting_character(const BitmapFont& font) {
    std::vector<const BitmapGlyph*> glyphs;
    for (const BitmapGlyph& glyph : font.glyphs)
        if (glyph.character != no_key && glyph.character <= last_gfx_character)
            glyphs.push_back(&glyph);
    std::sort(glyphs.begin(), glyphs.end(), [](const BitmapGlyph* a, const BitmapGlyph* b) {
        return a->character < b->character;
    });
    int32_t last = no_key;
    size_t offset = 0;
    for (const BitmapGlyph* glyph : glyphs) {
        // Tested before this glyph's size is added, as offset is where it would start. Stopping
        // also drops later glyphs without pixels, which write_gfx refuses at such an offset too.
        if (offset > last_bitmap_offset) break;
        last = glyph->character;
        offset += packed_size(*glyph);
    }
    return last;
}

void write_gfx(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options) {
    const std::vector<const BitmapGlyph*> glyphs = glyphs_by_character(font);
    if (glyphs.empty()) throw FormatError("the font has no glyphs");
    const int32_t first = glyphs.front()->character, last = glyphs.back()->character;
    if (last > last_gfx_character)
        throw FormatError(character_comment(last) + " lies above U+FFFF, past GFX's 16 bits");
    const std::string name = c_identifier(options);
    const std::string title = font.family.empty() ? name : font.family;
    const std::string guard = c_guard(name);
    const int line_height =
        checked_field(font.ascent + font.descent, 0, UINT8_MAX, "the line height");
    std::string text;
    append_formatted(text, opening, title.c_str(), glyphs.size(), static_cast<unsigned>(first),
                     static_cast<unsigned>(last), line_height, guard.c_str(), guard.c_str());

    append_formatted(text, "const uint8_t %sBitmaps[] PROGMEM = {\n", name.c_str());
    // Kept apart from text because the bitmap array must be closed before the glyph table opens,
    // while the loop fills both.
    std::string table;
    append_formatted(table, "const GFXglyph %sGlyphs[] PROGMEM = {\n", name.c_str());
    uint32_t offset = 0;
    int32_t next = first;
    for (const BitmapGlyph* glyph : glyphs) {
        const int32_t character = glyph->character;
        // The characters between have no glyph: nothing to draw, no advance.
        for (; next < character; ++next)
            append_formatted(table, "    {0, 0, 0, 0, 0, 0}, /* 0x%04X */\n",
                             static_cast<unsigned>(next));
        // After 'A' (0x41) next is 0x42; if 'C' follows, one zero entry fills 0x42 and keeps every
        // entry at index character - first.
        next = character + 1;
        if (offset > last_bitmap_offset)
            throw FormatError("the bitmaps pass 64 KiB at " + character_comment(character));
        const bool pixels = glyph_has_pixels(*glyph);
        const std::vector<uint8_t> bits = packed_bits(*glyph);
        if (!bits.empty()) {
            text += "   ";
            for (const uint8_t byte : bits) append_formatted(text, " 0x%02X,", byte);
            append_formatted(text, " /* %s */\n", character_comment(character).c_str());
        }
        // The y offset counts downwards from the baseline to the top row, hence the minus: bottom
        // -1 and height 2 give -1.
        append_formatted(
            table, "    {%u, %d, %d, %d, %d, %d}, /* %s */\n", offset,
            checked_field(pixels ? glyph->width : 0, 0, UINT8_MAX, field_of("width", character)),
            checked_field(pixels ? glyph->height : 0, 0, UINT8_MAX, field_of("height", character)),
            checked_field(glyph->advance, 0, UINT8_MAX, field_of("advance", character)),
            checked_field(pixels ? glyph->left : 0, INT8_MIN, INT8_MAX,
                          field_of("x offset", character)),
            checked_field(pixels ? -(glyph->bottom + glyph->height) : 0, INT8_MIN, INT8_MAX,
                          field_of("y offset", character)),
            character_comment(character).c_str());
        // Added after the entry is formatted, so the entry holds its own start. Width and height
        // have passed as at most 255, so a glyph adds at most 8,129 bytes and the sum cannot wrap.
        offset += static_cast<uint32_t>(bits.size());
    }
    // C has no empty arrays.
    if (offset == 0) text += "    0x00,\n";
    text += "};\n\n" + table + "};\n\n";
    append_formatted(text,
                     "const GFXfont %s PROGMEM = {(uint8_t *)%sBitmaps, (GFXglyph *)%sGlyphs, "
                     "0x%04X, 0x%04X, %d};\n\n#endif\n",
                     name.c_str(), name.c_str(), name.c_str(), static_cast<unsigned>(first),
                     static_cast<unsigned>(last), line_height);
    // The sink gets nothing until the whole text stands, so a FormatError thrown above leaves no
    // partial header.
    sink_write_block(sink, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

/*
 * Reads a font into the model and draws its glyphs through the graphics library. A caller gets the
 * font from model_font, picks glyphs by key, sizes the line with line_rows and stamps each glyph
 * on a baseline. The keyed glyphs are pointers into the font, which must outlive them unchanged.
 */
#include "vtfont/model_glyphs.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/file_name.h"
#include "formats/code_placement.h"
#include "graphics/gfx.h"
#include "vtfont/companion_output.h"
#include "vtfont/picture.h"
#include "vtfont/source_file.h"

BitmapFont model_font(const std::string& file, const ParsedArguments& arguments,
                      const std::string& usage) {
    ReadOptions options;
    for (const auto& [name, value] : arguments.options) {
        if (name == "size") options.size = option_number(usage, name, value, 1, 1000);
        if (name == "face") options.face = option_number(usage, name, value, 0, 65535);
    }
    const std::string folder = path_folder(file);
    options.companions = companions_in(folder);
    return source_font(file, nullptr, options);
}

KeyedGlyphs keyed_glyphs(const BitmapFont& font) {
    KeyedGlyphs keyed;
    keyed.by_character = keyed_by_character(font);
    for (const BitmapGlyph& glyph : font.glyphs) {
        const int32_t key = keyed.by_character ? glyph.character : glyph.code;
        // emplace keeps the entry already there, so a repeated key stays with its first glyph.
        if (key != no_key) keyed.glyphs.emplace(key, &glyph);
    }
    return keyed;
}

LineRows line_rows(const BitmapFont& font, const std::vector<const BitmapGlyph*>& glyphs) {
    LineRows rows{std::max(font.ascent, 1), std::max(font.descent, 0)};
    for (const BitmapGlyph* glyph : glyphs) {
        if (glyph->height == 0) continue;
        // A glyph of bottom -2 and height 7 needs 5 rows above and 2 below. The 64-bit sums cannot
        // overflow before within_pictures gets them.
        rows.above = std::max(rows.above, within_pictures(int64_t{glyph->bottom} + glyph->height));
        rows.below = std::max(rows.below, within_pictures(-int64_t{glyph->bottom}));
    }
    return rows;
}

void draw_model_glyph(const BitmapGlyph& glyph, int x, int baseline) {
    if (glyph.height == 0 || glyph.width == 0) return;
    // The stamp takes its rows bottom row first, the cursor on the bottom one.
    const auto row_bytes = static_cast<size_t>(glyph_row_bytes(glyph));
    // A copy with the row order reversed: of 3 rows of 2 bytes, row 0 goes to offset 4 and row 2
    // to offset 0.
    std::vector<uint8_t> rows(glyph.bits.size());
    for (size_t row = 0; row < static_cast<size_t>(glyph.height); ++row)
        std::copy_n(glyph.bits.begin() + static_cast<std::ptrdiff_t>(row * row_bytes), row_bytes,
                    rows.end() - static_cast<std::ptrdiff_t>((row + 1) * row_bytes));
    gfx_cursor_to(static_cast<int16_t>(x + glyph.left),
                  static_cast<int16_t>(baseline - glyph.bottom));
    gfx_stamp_mask(rows.data(), static_cast<int16_t>(row_bytes),
                   static_cast<int16_t>(glyph.height));
}

/*
 * Packs glyph pictures into the bits of a BitmapFont, and turns a font back into text by reading
 * those bits. The listing goes through glyph_ink and glyph_pixel rather than the pictures, so it
 * works on a font from elsewhere as well as on one built here. Positions in it are counted from
 * the glyph's origin.
 */
#include "testing/bitmap_font_fixtures.h"

#include <algorithm>
#include <cstdio>

#include "formats/glyph_ink.h"

namespace {

BitmapGlyph glyph_of(const SourceGlyphPicture& picture) {
    BitmapGlyph glyph;
    glyph.character = static_cast<int32_t>(picture.code);
    glyph.advance = picture.advance;
    glyph.left = picture.left;
    glyph.bottom = picture.bottom;
    glyph.height = static_cast<int>(picture.rows.size());
    // The first row sets the width, so each later row must be at least as long.
    glyph.width = picture.rows.empty() ? 0 : static_cast<int>(picture.rows[0].size());
    // Height and width must be set by now, as the size comes from them. The bytes start at zero
    // because the loop only adds ink bits.
    glyph.bits.assign(static_cast<size_t>(glyph_row_bytes(glyph) * glyph.height), 0);
    // The leftmost pixel is a byte's high bit: column 10 goes to the row's second byte as 0x80 >>
    // 2 = 0x20.
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (picture.rows[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#')
                glyph.bits[static_cast<size_t>(row * glyph_row_bytes(glyph) + column / 8)] |=
                    static_cast<uint8_t>(0x80 >> column % 8);
    return glyph;
}

std::string key_text(const char* format, int32_t key) {
    if (key == no_key) return "-";
    // Room for the longest results: "U+" with eight hex digits, or a sign and ten decimal digits,
    // plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, format, key);
    return text;
}

// The glyph's ink as "left,bottom WxH rows", or "none".
std::string ink_text(const BitmapGlyph& glyph) {
    const GlyphInk ink = glyph_ink(glyph);
    if (!ink.any) return "none";
    char box[64];
    // Rows count down from the top but bottom counts up, so the lowest ink row is turned round:
    // bottom -2, height 4 and last ink row 2 give -2 + 4 - 1 - 2 = -1.
    std::snprintf(box, sizeof box, "%d,%d %dx%d", glyph.left + ink.first_column,
                  glyph.bottom + glyph.height - 1 - ink.last_row,
                  ink.last_column - ink.first_column + 1, ink.last_row - ink.first_row + 1);
    std::string text = box;
    for (int row = ink.first_row; row <= ink.last_row; ++row) {
        text += row == ink.first_row ? ' ' : '/';
        for (int column = ink.first_column; column <= ink.last_column; ++column)
            text += glyph_pixel(glyph, column, row) ? '#' : '.';
    }
    return text;
}

}  // namespace

BitmapFont bitmap_font_of(const SourcePicture& picture) {
    BitmapFont font;
    font.ascent = picture.ascent;
    font.descent = picture.descent;
    font.pixel_size = picture.ascent + picture.descent;
    font.family = "Fixture";
    font.style = "Regular";
    for (const SourceGlyphPicture& glyph : picture.glyphs) font.glyphs.push_back(glyph_of(glyph));
    // A font without glyphs counts as monospaced: all_of is true for an empty range and never
    // calls the lambda, so front() isn't reached.
    const bool one_advance = std::all_of(
        font.glyphs.begin(), font.glyphs.end(),
        [&](const BitmapGlyph& glyph) { return glyph.advance == font.glyphs.front().advance; });
    font.spacing = one_advance ? Spacing::monospaced : Spacing::proportional;
    return font;
}

std::string glyph_listing(const BitmapFont& font) {
    std::string listing;
    for (const BitmapGlyph& glyph : font.glyphs)
        listing += key_text("U+%04X", glyph.character) + " code " + key_text("%d", glyph.code) +
                   " advance " + std::to_string(glyph.advance) + " ink " + ink_text(glyph) + '\n';
    return listing;
}

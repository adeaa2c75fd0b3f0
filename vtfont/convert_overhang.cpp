/*
 * Compares each glyph's inked columns with the span from its origin to its advance, then widens or
 * cuts the glyphs that pass it. The indices found by overhanging_glyphs are handed to either
 * widen_overhangs or clip_overhangs, and both rebuild bitmaps through keep_columns. The indices
 * must stay ascending, since widening looks them up by binary search, and must belong to the same,
 * unchanged glyph vector.
 */
#include "vtfont/convert_overhang.h"

#include <algorithm>

#include "formats/glyph_ink.h"

namespace {

// The inked columns, counted from the glyph's origin.
struct InkColumns {
    bool any = false;
    int first = 0, last = 0;
};

InkColumns ink_columns(const BitmapGlyph& glyph) {
    const GlyphInk ink = glyph_ink(glyph);
    // glyph_ink counts from the bitmap's edge, so left is added; the columns mean something only
    // when any is set.
    return {ink.any, glyph.left + ink.first_column, glyph.left + ink.last_column};
}

// The glyph's box cut to the columns from `from` up to `to` (from its
// origin, `to` not included).
void keep_columns(BitmapGlyph& glyph, int from, int to) {
    const int first = std::clamp(from - glyph.left, 0, glyph.width);
    // With left -1 and width 6, keeping columns 0 to 6 gives first 1 and end 6: five columns, and
    // left becomes 0.
    const int end = std::clamp(to - glyph.left, first, glyph.width);
    BitmapGlyph cut = glyph;
    cut.left = glyph.left + first;
    cut.width = end - first;
    if (cut.width == 0) cut.height = 0;
    cut.bits.assign(static_cast<size_t>(glyph_row_bytes(cut) * cut.height), 0);
    for (int row = 0; row < cut.height; ++row)
        for (int column = first; column < end; ++column)
            if (glyph_pixel(glyph, column, row)) {
                const int x = column - first;
                cut.bits[static_cast<size_t>(row * glyph_row_bytes(cut) + x / 8)] |=
                    static_cast<uint8_t>(0x80 >> (x % 8));
            }
    glyph = std::move(cut);
}

}  // namespace

std::vector<size_t> overhanging_glyphs(const BitmapFont& font) {
    std::vector<size_t> found;
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BitmapGlyph& glyph = font.glyphs[i];
        const InkColumns ink = ink_columns(glyph);
        if (ink.any && (ink.first < 0 || ink.last >= std::max(glyph.advance, 0)))
            found.push_back(i);
    }
    return found;
}

int widen_overhangs(BitmapFont& font, const std::vector<size_t>& overhanging, bool one_cell) {
    if (overhanging.empty()) return 0;
    // How far right each glyph moves, and the widest it becomes.
    int shift = 0, cell = 0;
    // The largest shift must be known before any glyph moves. With ink at -1 to 4 and 1 to 6, both
    // advancing 6, shift is 1 and the cell max(6, 7) + 1 = 8.
    for (const size_t i : overhanging) shift = std::max(shift, -ink_columns(font.glyphs[i]).first);
    for (const size_t i : overhanging) {
        BitmapGlyph& glyph = font.glyphs[i];
        const InkColumns ink = ink_columns(glyph);
        keep_columns(glyph, ink.first, ink.last + 1);
        const int own_shift = one_cell ? shift : std::max(0, -ink.first);
        glyph.left += own_shift;
        glyph.advance = std::max(glyph.advance, ink.last + 1) + own_shift;
        cell = std::max(cell, glyph.advance);
    }
    if (!one_cell) return 0;
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        BitmapGlyph& glyph = font.glyphs[i];
        if (glyph.advance <= 0) continue;
        // Overhanging glyphs were moved in the loop above; a second shift would misplace them.
        if (!std::binary_search(overhanging.begin(), overhanging.end(), i)) {
            glyph.left += shift;
            glyph.advance += shift;
        }
        cell = std::max(cell, glyph.advance);
    }
    for (BitmapGlyph& glyph : font.glyphs)
        if (glyph.advance > 0) glyph.advance = cell;
    return cell;
}

void clip_overhangs(BitmapFont& font, const std::vector<size_t>& overhanging) {
    for (const size_t i : overhanging) {
        BitmapGlyph& glyph = font.glyphs[i];
        keep_columns(glyph, 0, std::max(glyph.advance, 0));
    }
}

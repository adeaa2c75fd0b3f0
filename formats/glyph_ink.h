#pragma once
// Where a glyph's inked pixels lie within its bits: what writers cut a
// glyph to, or measure it by.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "fontlib/font_file.h"
#include "formats/bitmap_font.h"

// The inked pixels' columns and rows of the ink box, row 0 the top; `any`
// false (and the rest 0) for a glyph without ink.
struct GlyphInk {
    bool any = false;
    int first_column = 0, last_column = 0, first_row = 0, last_row = 0;
};

// Rows of up to 64 pixels (nearly every glyph) each as one number: the
// first and the last inked row found from either end, the ink's columns
// those of the rows' union, which stops growing once it holds the box's
// first and last column (at once for a glyph cut to its ink); wider rows a
// byte at a time.
inline GlyphInk glyph_ink(const BitmapGlyph& glyph) {
    GlyphInk ink;
    const int stride = glyph_row_bytes(glyph);
    if (stride == 0) return ink;
    const uint8_t last_mask = last_byte_mask(static_cast<unsigned>(glyph.width));
    if (stride <= 8) {
        const auto row_pixels = [&](int row) {
            const uint8_t* bytes = glyph.bits.data() + static_cast<size_t>(row) * stride;
            uint64_t pixels = 0;
            for (int at = 0; at + 1 < stride; ++at) pixels = pixels << 8 | bytes[at];
            return pixels << 8 | (bytes[stride - 1] & last_mask);
        };
        int first = 0;
        while (first < glyph.height && row_pixels(first) == 0) ++first;
        if (first == glyph.height) return ink;
        int last = glyph.height - 1;
        while (row_pixels(last) == 0) --last;
        const int unused = 64 - stride * 8;  // the number's high bits past the row
        const uint64_t edges = uint64_t{1} << (stride * 8 - 1) | uint64_t{1}
                                                                     << (stride * 8 - glyph.width);
        uint64_t columns = row_pixels(first) | row_pixels(last);
        for (int row = first + 1; row < last && (columns & edges) != edges; ++row)
            columns |= row_pixels(row);
        return {true, std::countl_zero(columns) - unused,
                stride * 8 - 1 - std::countr_zero(columns), first, last};
    }
    for (int row = 0; row < glyph.height; ++row) {
        const uint8_t* bytes = glyph.bits.data() + static_cast<size_t>(row) * stride;
        const auto byte_at = [&](int at) {
            return static_cast<uint8_t>(at == stride - 1 ? bytes[at] & last_mask : bytes[at]);
        };
        int first = 0;
        while (first < stride && byte_at(first) == 0) ++first;
        if (first == stride) continue;
        int last = stride - 1;
        while (byte_at(last) == 0) --last;
        const int first_column = first * 8 + std::countl_zero(byte_at(first));
        const int last_column = last * 8 + 7 - std::countr_zero(byte_at(last));
        if (!ink.any) ink = {true, first_column, last_column, row, row};
        ink.first_column = std::min(ink.first_column, first_column);
        ink.last_column = std::max(ink.last_column, last_column);
        ink.last_row = row;
    }
    return ink;
}

// How far a glyph's ink reaches from its origin: the rows above the baseline
// (1: the row just above it) and below it (1: the row just under it; 0 or
// less: none), its columns from `first_column` up to `end_column`.
struct InkReach {
    bool any = false;
    int above = 0, below = 0, first_column = 0, end_column = 0;
};

inline InkReach ink_reach(const BitmapGlyph& glyph) {
    const GlyphInk ink = glyph_ink(glyph);
    if (!ink.any) return {};
    const int top = glyph.bottom + glyph.height;
    return {true, top - ink.first_row, ink.last_row + 1 - top, glyph.left + ink.first_column,
            glyph.left + ink.last_column + 1};
}

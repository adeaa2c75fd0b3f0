/*
 * Turns a source font into a VTB font and writes it out. The conversion makes two passes over the
 * codes: the first measures each glyph's ink and settles the font's bottom line, the second sizes
 * and draws the images from that line, so no height is known until the first has ended. The widest
 * and tallest glyphs then fix the header and its slot size, which is checked against the largest
 * block. Writing relies on that header for both the slot size and the split into blocks.
 */
#include "formats/vtb_import.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <string>

#include "fontlib/font_refusal.h"

namespace {

// Where a glyph's ink lies: columns from its origin (first and last), rows
// as levels, 0 the row just above the baseline and -1 the one below it.
struct InkBounds {
    // While this is false the bounds keep their starting extremes, which are no positions; they
    // are chosen so that the first pixel replaces all four.
    bool any = false;
    int left = INT_MAX, right = INT_MIN;
    int top = INT_MIN, bottom = INT_MAX;
};

// Calls pixel(column, row) for each ink pixel of the glyph, row by row and
// left to right; a byte without ink is passed over whole, and the bits past
// the last column are not looked at.
template <typename Pixel>
void for_each_ink_pixel(const SourceGlyph& glyph, Pixel pixel) {
    const int stride = (glyph.columns + 7) / 8;
    for (int row = 0; row < glyph.rows; ++row)
        for (int b = 0; b < stride; ++b) {
            unsigned bits = glyph.bits[static_cast<size_t>(row * stride + b)];
            // With 3 columns the mask is 0xFF00 >> 3, cut to its low byte: 0xE0, the three
            // leftmost bits. A multiple of 8 columns fills its last byte and needs no mask.
            if (b == stride - 1 && glyph.columns % 8 != 0)
                bits &= 0xFF00u >> (glyph.columns % 8) & 0xFF;
            while (bits != 0) {
                // The byte sits in the low 8 of 32 bits, hence the 24. For 0x28 there are 26
                // leading zeros, so k is 2; clearing 0x20 leaves 0x08, whose k is 4.
                const int k = std::countl_zero(bits) - 24;  // bit 7 - k, the leftmost left
                pixel(8 * b + k, row);
                bits &= ~(0x80u >> k);
            }
        }
}

InkBounds ink_bounds(const SourceGlyph& glyph) {
    InkBounds ink;
    for_each_ink_pixel(glyph, [&](int column, int row) {
        ink.any = true;
        ink.left = std::min(ink.left, glyph.left + column);
        ink.right = std::max(ink.right, glyph.left + column);
        // With top 3, rows 0 to 2 lie on levels 2 to 0.
        const int level = glyph.top - 1 - row;
        ink.top = std::max(ink.top, level);
        ink.bottom = std::min(ink.bottom, level);
    });
    return ink;
}

// The format's loader holds each block in one memory area of at most this
// many bytes.
constexpr uint32_t largest_block = 65472;

bool in_set(int code, bool full_set) { return full_set || (code >= 32 && code <= 127); }

}  // namespace

bool needs_full_set(const SourceFont& source) {
    for (int code = 0; code < 256; ++code)
        if (source.glyphs[code].present && !in_set(code, false)) return true;
    return false;
}

VtbFont vtb_from_source(const SourceFont& source, bool full_set) {
    VtbFont font;
    std::array<InkBounds, 256> inks;
    // A descent of 2 makes level -2 the bottom line, before lower ink moves it.
    int bottom_line = -source.descent;
    for (int code = 0; code < 256; ++code) {
        if (!in_set(code, full_set)) continue;
        if (!source.glyphs[code].present) {
            font.missing_codes.push_back(code);
            continue;
        }
        inks[code] = ink_bounds(source.glyphs[code]);
        if (inks[code].any) bottom_line = std::min(bottom_line, inks[code].bottom);
    }

    int widest = 0, tallest = 0, tallest_code = 0;
    for (int code = 0; code < 256; ++code) {
        const SourceGlyph& source_glyph = source.glyphs[code];
        if (!in_set(code, full_set) || !source_glyph.present) continue;
        const InkBounds& ink = inks[code];
        const int advance = std::max(source_glyph.advance, 0);
        // Ink from column -2 to 2 with an advance of 3 is shifted by 2 and becomes max(3, 3) + 2 =
        // 5 pixels wide.
        const int shift = ink.any ? std::max(0, -ink.left) : 0;
        const int width = ink.any ? std::max(advance, ink.right + 1) + shift : advance;
        // Both end rows count: ink up to level 4 over a bottom line of -2 gives 7 rows.
        const int height = ink.any ? ink.top - bottom_line + 1 : 0;
        if (ink.any && (ink.left < 0 || ink.right >= advance)) ++font.widened;
        if (width > widest_glyph)
            throw FormatError("the glyph of code " + code_text(code) + " is " +
                              std::to_string(width) + " pixels wide; a VTB glyph is at most " +
                              std::to_string(widest_glyph));
        // The code is kept for the message below. Both limits are tested before the casts to
        // uint8_t, which would otherwise cut a height of 256 to 0.
        if (height > tallest) tallest = height, tallest_code = code;
        if (tallest > UINT8_MAX)
            throw FormatError("the font is " + std::to_string(tallest) + " rows tall (code " +
                              code_text(tallest_code) + "); a VTB font holds at most 255");
        widest = std::max(widest, width);

        VtbGlyph& glyph = font.glyphs[code];
        glyph.width = static_cast<uint8_t>(width);
        glyph.height = static_cast<uint8_t>(height);
        const int stride = (width + 7) / 8;
        glyph.image.assign(static_cast<size_t>(stride * height), 0);
        for_each_ink_pixel(source_glyph, [&](int column, int row) {
            const int x = source_glyph.left + column + shift;
            // The top inked row becomes image row 0, so blank source rows above it are dropped,
            // while the rows between the ink and the bottom line stay zero.
            const int y = ink.top - (source_glyph.top - 1 - row);
            glyph.image[static_cast<size_t>(y * stride + x / 8)] |=
                static_cast<uint8_t>(0x80 >> (x % 8));
        });
    }
    if (tallest == 0)
        throw FormatError("none of the codes has a glyph with ink, so there is no font to write");
    font.header = font_header(static_cast<uint8_t>((widest + 7) / 8), static_cast<uint8_t>(tallest),
                              full_set);
    // Each glyph takes its slot and 2 bytes more, for width and height. A block of 96 glyphs so
    // leaves 65472 / 96 - 2 = 680 bytes a slot, one of 64 glyphs 1021.
    if (block_bytes(font.header) > largest_block)
        throw FormatError("its glyphs need slots of " + grouped(header_slot_bytes(font.header)) +
                          " bytes, more than a VTB font of " + std::to_string(full_set ? 256 : 96) +
                          " glyphs holds (" + grouped(largest_block / block_glyphs(full_set) - 2) +
                          ")");
    return font;
}

void write_vtb(const ByteSink& sink, const VtbFont& font) {
    font_write_header(sink, font.header);
    const bool full_set = header_full_set(font.header);
    for (const GlyphBlockRange& range : font_file_blocks(full_set)) {
        std::vector<FileGlyph> glyphs;
        for (int code = range.first; code <= range.last; ++code) {
            const VtbGlyph& glyph = font.glyphs[code];
            // A code without a glyph is passed on too, with zero width and height and an empty
            // image, so that the codes after it keep their places in the block.
            glyphs.push_back({glyph.width, glyph.height, glyph.image.data(), glyph.image.size()});
        }
        font_write_block(sink, header_slot_bytes(font.header), glyphs);
    }
}

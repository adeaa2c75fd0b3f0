/*
 * Writes a font as .hex text by redrawing each glyph's ink into an empty cell of 16 rows.
 * write_hex checks a glyph's width and ink before it draws, and those bounds keep the pixel
 * positions inside the cell. The lines are gathered and sorted first, so a glyph that is refused
 * stops the writing before the sink has received anything.
 */
#include "formats/hex_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "formats/glyph_ink.h"
#include "formats/glyph_name.h"

namespace {

constexpr int cell_rows = 16;
constexpr int rows_above_baseline = 14;
constexpr int rows_below_baseline = cell_rows - rows_above_baseline;

// A glyph without ink fits wherever its box lies.
bool rows_hold(const InkReach& reach) {
    return !reach.any || (reach.above <= rows_above_baseline && reach.below <= rows_below_baseline);
}

}  // namespace

bool hex_rows_hold(const BitmapGlyph& glyph) { return rows_hold(ink_reach(glyph)); }

void write_hex(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    std::vector<std::pair<int32_t, std::string>> lines;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.advance != 8 && glyph.advance != 16)
            throw FormatError("the glyph of " + glyph_name(glyph) + " is " +
                              std::to_string(glyph.advance) +
                              " pixels wide; a .hex glyph is 8 or 16");
        // The ink must fit the cell; blank rows and columns of the image need not.
        const InkReach reach = ink_reach(glyph);
        if (reach.any &&
            (!rows_hold(reach) || reach.first_column < 0 || reach.end_column > glyph.advance))
            throw FormatError(
                "the glyph of " + glyph_name(glyph) +
                " does not fit a .hex cell: its ink reaches " +
                std::to_string(std::max(reach.above, 0)) + " rows above its baseline and " +
                std::to_string(std::max(reach.below, 0)) + " below (at most 14 and 2)");
        // Comes after the checks, so a glyph without a character can still cause a refusal
        // although it gets no line.
        if (glyph.character < 0) continue;
        const size_t stride = static_cast<size_t>(glyph.advance / 8);
        std::vector<uint8_t> cell(stride * cell_rows, 0);
        // The cell row of the image's first row: a glyph of height 2 on the baseline starts at 14
        // - 2 = 12. It may be negative when blank rows lie above the cell, but only inked pixels
        // are stored.
        const int top = rows_above_baseline - (glyph.bottom + glyph.height);
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (glyph_pixel(glyph, column, row)) {
                    const int x = glyph.left + column;
                    // The leftmost pixel is a byte's highest bit: x = 15 sets 0x01 in the row's
                    // second byte.
                    cell[static_cast<size_t>(top + row) * stride + static_cast<size_t>(x / 8)] |=
                        static_cast<uint8_t>(0x80 >> (x % 8));
                }
        char code_digits[16];
        // Four digits are the least, not the most: 0x10000 is written with five.
        std::snprintf(code_digits, sizeof code_digits, "%04X:", glyph.character);
        std::string line = code_digits;
        for (const uint8_t byte : cell) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "%02X", byte);
            line += digits;
        }
        lines.emplace_back(glyph.character, line + "\n");
    }
    // Stable, so lines of the same character keep the font's order, and read_hex takes the first
    // of them.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [character, line] : lines)
        sink_write_block(sink, reinterpret_cast<const uint8_t*>(line.data()), line.size());
}

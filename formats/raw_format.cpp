/*
 * Reads and writes fonts that are nothing but glyph rows, cell after cell, with no header. As such
 * data says nothing of its shape, the reader takes the cell size and the first code from the
 * options and numbers the glyphs upward from there. The writer lays out cells from code 0 to the
 * highest code used, so a cell's place is its code. It draws them all in memory first, so a font
 * it refuses leaves the sink untouched.
 */
#include "formats/raw_format.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/code_text.h"
#include "base/grouped.h"

namespace {

// Large enough for any real font, small enough that the sizes below can't
// overflow.
constexpr int largest_cell_side = 4096;

std::string cell_text(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Rounds up to whole bytes: 8 pixels take 1, 9 take 2.
size_t cell_row_bytes(int width) { return static_cast<size_t>(width + 7) / 8; }

}  // namespace

BitmapFont read_raw(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const int width = options.cell_width, height = options.cell_height;
    if (width <= 0 || height <= 0)
        throw FormatError("raw glyph rows say nothing of their cell: give it with --cell WxH");
    if (width > largest_cell_side || height > largest_cell_side)
        throw FormatError("a cell of " + cell_text(width, height) + " is larger than " +
                          cell_text(largest_cell_side, largest_cell_side));
    const size_t glyph_bytes = cell_row_bytes(width) * static_cast<size_t>(height);
    // An empty file has to be refused here too, since count - 1 below would wrap at zero.
    if (bytes.empty() || bytes.size() % glyph_bytes != 0)
        throw FormatError("the file holds " + grouped(bytes.size()) +
                          " bytes, no whole number of the " + grouped(glyph_bytes) +
                          " bytes of a " + cell_text(width, height) + " glyph");
    const size_t count = bytes.size() / glyph_bytes;
    // The last code is first_code + count - 1. Comparing count - 1 with the room left avoids an
    // overflowing sum, and testing for a negative first code beforehand keeps the subtraction in
    // range.
    if (options.first_code < 0 ||
        count - 1 > static_cast<size_t>(std::numeric_limits<int32_t>::max() - options.first_code))
        throw FormatError("the codes of " + grouped(count) + " glyphs from " +
                          code_text(options.first_code) + " do not fit 31 bits");

    BitmapFont font;
    // Raw rows mark no baseline, so the cell's whole height is counted as ascent.
    font.ascent = height;
    font.descent = 0;
    font.pixel_size = height;
    font.spacing = Spacing::character_cell;
    font.glyphs.reserve(count);
    // Bits past the width are no pixels of the glyph.
    const uint8_t last_byte_mask = static_cast<uint8_t>(0xFF << (7 - (width - 1) % 8));
    const size_t row_bytes = cell_row_bytes(width);
    for (size_t index = 0; index < count; ++index) {
        BitmapGlyph glyph;
        glyph.code = options.first_code + static_cast<int32_t>(index);
        glyph.advance = glyph.width = width;
        glyph.height = height;
        const auto start = bytes.begin() + static_cast<ptrdiff_t>(index * glyph_bytes);
        glyph.bits.assign(start, start + static_cast<ptrdiff_t>(glyph_bytes));
        // Here end is one past a row's last byte. At width 10 the mask is 0xC0, which keeps pixels
        // 8 and 9; at width 8 it is 0xFF and changes nothing.
        for (size_t end = row_bytes; end <= glyph_bytes; end += row_bytes)
            glyph.bits[end - 1] &= last_byte_mask;
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}

void write_raw(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    if (font.glyphs.empty()) throw FormatError("the font has no glyphs");
    const int width = font.glyphs.front().advance;
    for (const BitmapGlyph& glyph : font.glyphs)
        if (glyph.advance != width)
            throw FormatError("its glyphs advance " + std::to_string(width) + " and " +
                              std::to_string(glyph.advance) +
                              " pixels; raw glyph rows need one cell (make one with vtb2vtm)");
    const int height = font.ascent + font.descent;
    if (width <= 0 || height <= 0)
        throw FormatError("its cell of " + cell_text(width, height) + " holds no pixels");

    int32_t highest = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.code == no_key) throw FormatError("a glyph has no code");
        highest = std::max(highest, glyph.code);
    }
    // Checked before the buffer is made, since the highest code decides its size.
    if (highest > raw_holds.max_key)
        throw FormatError("code " + code_text(highest) + " lies above " +
                          code_text(raw_holds.max_key));
    const size_t row_bytes = cell_row_bytes(width);
    const size_t glyph_bytes = row_bytes * static_cast<size_t>(height);
    // Codes without a glyph stay as blank cells: a lone code 65 in an 8x16 cell gives 66 * 16 =
    // 1,056 bytes.
    std::vector<uint8_t> cells(glyph_bytes * static_cast<size_t>(highest + 1), 0);
    std::vector<bool> taken(static_cast<size_t>(highest + 1), false);
    for (const BitmapGlyph& glyph : font.glyphs) {
        const size_t code = static_cast<size_t>(glyph.code);
        // Without this check the |= below would merge the ink of both glyphs in one cell.
        if (taken[code]) throw FormatError("two glyphs have code " + code_text(glyph.code));
        taken[code] = true;
        uint8_t* cell = cells.data() + code * glyph_bytes;
        // Row 0 of the cell is ascent - 1 rows above the baseline.
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column) {
                if (!glyph_pixel(glyph, column, row)) continue;
                const int x = glyph.left + column;
                // With ascent 12, bottom 0 and height 5, row 4 gives y = 11 - 0 = 11, the row just
                // above the baseline, and row 0 gives 11 - 4 = 7.
                const int y = font.ascent - 1 - (glyph.bottom + glyph.height - 1 - row);
                if (x < 0 || x >= width || y < 0 || y >= height)
                    throw FormatError("the ink of code " + code_text(glyph.code) +
                                      " reaches outside the " + cell_text(width, height) + " cell");
                cell[static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x / 8)] |=
                    static_cast<uint8_t>(0x80 >> x % 8);
            }
    }
    sink_write_block(sink, cells.data(), cells.size());
}

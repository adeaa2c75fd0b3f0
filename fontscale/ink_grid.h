#pragma once
// A glyph's ink as one byte a pixel on the font's frame, which every method
// of scaling reads and writes: column x lies x pixels right of the origin,
// row b is the b-th row above the baseline (b < 0: below it).

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/bitmap_font.h"

struct InkGrid {
    int left = 0;    // x of column 0
    int bottom = 0;  // b of row 0
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row 0 (the bottom row) first; 1 inked, 0 not
};

// Pixels of a grid's row, pixel k in byte k of the word: one load where
// that is the machine's own order. Every pass that looks at eight pixels
// (or four) at once reads them so.
template <typename Word = uint64_t>
Word pixel_word(const uint8_t* pixels) {
    Word word = 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&word, pixels, sizeof word);
    else
        for (size_t k = 0; k < sizeof word; ++k) word |= Word{pixels[k]} << (8 * k);
    return word;
}

inline bool grid_ink(const InkGrid& grid, int x, int b) {
    const int column = x - grid.left;
    const int row = b - grid.bottom;
    if (column < 0 || row < 0 || column >= grid.width || row >= grid.height) return false;
    return grid.pixels[static_cast<size_t>(row) * static_cast<size_t>(grid.width) +
                       static_cast<size_t>(column)] != 0;
}

// The rows a grid's ink lies on: the lowest inked row and one past the
// highest; low == high without ink.
struct InkRows {
    int low = 0;
    int high = 0;
};
InkRows ink_rows(const InkGrid& grid);
// ink_rows of the glyph's grid, read from its bits.
InkRows glyph_ink_rows(const BitmapGlyph& glyph);

// An empty grid of the given box.
InkGrid blank_grid(int left, int bottom, int width, int height);
void set_grid_ink(InkGrid& grid, int x, int b);

InkGrid grid_of_glyph(const BitmapGlyph& glyph);
// The same into a grid kept from glyph to glyph, so that its memory is
// reused rather than allocated again.
void fill_grid_of_glyph(InkGrid& grid, const BitmapGlyph& glyph);

// The first and the last inked column of a grid's row (-1 for none).
struct InkedColumns {
    int first = -1;
    int last = -1;
};
InkedColumns inked_columns(const InkGrid& grid, int row);

// The box of a grid's inked pixels, in its columns and rows (inclusive);
// empty, with last_row < first_row, without ink.
struct InkBox {
    int first_column = 0;
    int last_column = -1;
    int first_row = 0;
    int last_row = -1;
};
inline bool box_empty(const InkBox& box) { return box.last_row < box.first_row; }
// The box, searched for row by row.
InkBox ink_box(const InkGrid& grid);

// Writes the grid's ink, cut to its inked pixels, into the glyph's box and
// bits; a grid without ink leaves a glyph of width and height 0. The first
// form is given the box of the grid's ink, which the second searches for.
void put_box_in_glyph(const InkGrid& grid, const InkBox& box, BitmapGlyph& glyph);
void put_grid_in_glyph(const InkGrid& grid, BitmapGlyph& glyph);

// The output grid that takes, for every output column and row, one source
// column and row: columns[i] is the source x of output x first_x + i, rows[j]
// the source b of output b first_b + j. The sources never descend (the
// report's tally of stems relies on it). Written into grid, whose memory
// is reused.
struct AxisSources {
    int first = 0;
    std::vector<int> sources;
};
void sample_grid(const InkGrid& source, const AxisSources& columns, const AxisSources& rows,
                 InkGrid& grid);

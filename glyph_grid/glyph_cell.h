#pragma once
// The grid of glyph cells that both tools draw a block of glyphs in, and
// measuring a glyph drawn in a cell of the page.

#include <array>
#include <cstdint>

// Cells of 64 x 48 pixels, ten to a cell row, filled code by code from the
// top-left cell. Glyphs are drawn in the ink colour; the escape code, which
// starts an escape in the font library, is never drawn.
inline constexpr int16_t cell_width = 64;
inline constexpr int16_t cell_height = 48;
inline constexpr int16_t cells_per_row = 10;
inline constexpr int16_t ink_colour = 15;
inline constexpr int16_t escape_code = 127;

// A place in the cell of the current code: its left column and one of its
// rows, in a grid whose first cell column starts at page column grid_left.
struct Pen {
    int16_t grid_left = 0;
    int16_t x = 0;
    int16_t y = 0;
};

// The pen on row y of the grid's first cell.
inline Pen first_cell(int16_t grid_left, int16_t y) { return {grid_left, grid_left, y}; }

// The same row of the next cell: to the right, or at the start of the next
// cell row after the tenth.
void advance(Pen& pen);

// Where the ink of a cell reaches: the rightmost column and the topmost row
// holding a pixel of the ink colour, counted from the cell's left column and
// from its measured bottom row upward; 0 and 0 for a cell without ink.
struct CellInk {
    int16_t right = 0;
    int16_t top = 0;
};

// The ink of the 64 x 47 pixels whose bottom-left pixel is (x, y), read
// from the page once for measuring and extracting alike: rows[r] is page row
// y - r, column k its bit 63 - k.
inline constexpr int16_t measured_rows = cell_height - 1;
struct CellRows {
    std::array<uint64_t, measured_rows> rows{};
};
CellRows grab_cell_rows(int16_t x, int16_t y);

// Looks at the 63 x 47 pixels of rows: a cell's last column and the row
// below y are never read.
CellInk cell_ink(const CellRows& cell);

// The two above in one.
CellInk measure_cell_ink(int16_t x, int16_t y);

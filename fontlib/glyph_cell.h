#pragma once
// Measuring a glyph that a tool has drawn in a 64 x 48 cell of the page.

#include <cstdint>

// Where the ink of a cell reaches: the rightmost column and the topmost row
// holding a pixel of colour 15, counted from the cell's left column and from
// its measured bottom row upward; 0 and 0 for a cell without ink.
struct CellInk {
    int16_t right = 0;
    int16_t top = 0;
};

// Looks at the 63 x 47 pixels whose bottom-left pixel is (x, y): a cell's
// last column and the row below y are never read.
CellInk measure_cell_ink(int16_t x, int16_t y);

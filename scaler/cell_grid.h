#pragma once
// The screen of one block: its glyphs in a grid of 64 x 48 cells, ten to a
// cell row and filled code by code from the top-left cell, and the status
// box in the bottom cell row, right of every cell a block uses.

#include <cstdint>

inline constexpr int16_t cell_width = 64;
inline constexpr int16_t cell_height = 48;
inline constexpr int16_t ink_colour = 15;
inline constexpr int16_t escape_code = 127;  // never drawn: it starts an escape

// A place in the cell of the current code: its left column and one of its
// rows; advancing moves to the same row of the next cell.
struct Pen {
    int16_t x = 0;
    int16_t y = 0;
};

void advance(Pen& pen);

// Wipes the status box and writes text in it.
void show_status(const char* text);

#pragma once
// The bodies of status text: characters in the cells of a text mode, and on
// a surface of pixels (the planar Page, a buffer) the characters of the
// adapter's font stamped on the text grid.

#include <cstdint>

void text_print_rom(const uint8_t* text, int16_t count);

// Each character with its bottom row on the bottom pixel row of its text row,
// in the current colour and without background, from the active page's BIOS
// cursor on, which moves past the text.
void stamped_print_rom(const uint8_t* text, int16_t count);

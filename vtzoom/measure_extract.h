#pragma once
// The second pass over a block: measure the scaled glyphs on the page and
// read them back as bitmaps.

#include <cstdint>

// Sets the width, height and bitmap of the records first..last from the
// scaled cells and raises zoom.max_width and zoom.max_height.
void measure_extract_pass(int16_t first, int16_t last);

#pragma once
// Where the pixels of the active planar page lie in the model's display memory.

#include <cstdint>

// One row of the Page: its pixels, one colour index each, left to right, and
// how many of them there are. Rows outside the Page have none, and a row is
// cut where the page or the plane ends, so no access strays outside.
struct PageRow {
    uint8_t* pixels = nullptr;
    int width = 0;
};

PageRow planar_page_row(int y);

// Pixel (x, y) of the Page, or null when it lies outside.
uint8_t* planar_page_pixel(int x, int y);

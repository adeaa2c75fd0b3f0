#include "fontscale/ink_grid.h"

#include <algorithm>

InkGrid blank_grid(int left, int bottom, int width, int height) {
    InkGrid grid{left, bottom, std::max(width, 0), std::max(height, 0), {}};
    grid.pixels.assign(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height), 0);
    return grid;
}

void set_grid_ink(InkGrid& grid, int x, int b) {
    grid.pixels[static_cast<size_t>(b - grid.bottom) * static_cast<size_t>(grid.width) +
                static_cast<size_t>(x - grid.left)] = 1;
}

InkRows ink_rows(const InkGrid& grid) {
    InkRows rows;
    bool any = false;
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c)
            if (grid.pixels[static_cast<size_t>(r * grid.width + c)]) {
                if (!any) rows.low = grid.bottom + r;
                rows.high = grid.bottom + r + 1;
                any = true;
                break;
            }
    return rows;
}

InkGrid grid_of_glyph(const BitmapGlyph& glyph) {
    InkGrid grid = blank_grid(glyph.left, glyph.bottom, glyph.width, glyph.height);
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph_pixel(glyph, column, row))
                set_grid_ink(grid, glyph.left + column, glyph.bottom + glyph.height - 1 - row);
    return grid;
}

void put_grid_in_glyph(const InkGrid& grid, BitmapGlyph& glyph) {
    int low_x = grid.left + grid.width, high_x = grid.left - 1;
    int low_b = grid.bottom + grid.height, high_b = grid.bottom - 1;
    for (int b = grid.bottom; b < grid.bottom + grid.height; ++b)
        for (int x = grid.left; x < grid.left + grid.width; ++x)
            if (grid_ink(grid, x, b)) {
                low_x = std::min(low_x, x);
                high_x = std::max(high_x, x);
                low_b = std::min(low_b, b);
                high_b = std::max(high_b, b);
            }
    glyph.bits.clear();
    if (high_x < low_x) {
        glyph.left = glyph.bottom = glyph.width = glyph.height = 0;
        return;
    }
    glyph.left = low_x;
    glyph.bottom = low_b;
    glyph.width = high_x - low_x + 1;
    glyph.height = high_b - low_b + 1;
    const int stride = glyph_row_bytes(glyph);
    glyph.bits.assign(static_cast<size_t>(stride) * static_cast<size_t>(glyph.height), 0);
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (grid_ink(grid, low_x + column, high_b - row))
                glyph.bits[static_cast<size_t>(row * stride + column / 8)] |=
                    static_cast<uint8_t>(0x80 >> (column % 8));
}

InkGrid sample_grid(const InkGrid& source, const AxisSources& columns, const AxisSources& rows) {
    InkGrid grid = blank_grid(columns.first, rows.first, static_cast<int>(columns.sources.size()),
                              static_cast<int>(rows.sources.size()));
    for (int j = 0; j < grid.height; ++j)
        for (int i = 0; i < grid.width; ++i)
            if (grid_ink(source, columns.sources[static_cast<size_t>(i)],
                         rows.sources[static_cast<size_t>(j)]))
                set_grid_ink(grid, columns.first + i, rows.first + j);
    return grid;
}

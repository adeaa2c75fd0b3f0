#pragma once
// What the tools can do with a font, as numbers: the cell vtzoom scales and
// the part of it that comes back, the factors it takes, and the largest
// glyphs vtb2vtm converts. vtzoom works with these, and vtfont info says
// from them what the tools will make of a font.

#include <cstdint>

#include "glyph_grid/glyph_cell.h"

// vtb2vtm draws every glyph in the interior of a grid cell: the largest
// common size it converts.
inline constexpr int16_t largest_converted_width = cell_width - 1;
inline constexpr int16_t largest_converted_height = cell_height - 1;

// The largest block vtzoom's allocator of large zero-filled blocks hands
// out, which holds the scaled cell.
inline constexpr uint32_t largest_zoom_buffer = 1048560;

// A cell of 64 x 48 pixels scaled by factor per cent; taken wide, so that a
// large factor can't wrap round to a small size.
struct ScaledCell {
    int16_t width = 0;
    int16_t height = 0;
};
constexpr ScaledCell scaled_cell(int32_t factor) {
    return {static_cast<int16_t>(factor * 16 / 25), static_cast<int16_t>(factor * 12 / 25)};
}
constexpr uint32_t scaled_cell_bytes(ScaledCell cell) {
    return static_cast<uint32_t>(int32_t{cell.width} * cell.height);
}

// The factors vtzoom takes: the smallest whose cell has pixels, the largest
// whose cell fits its buffer.
inline constexpr int16_t smallest_factor = 3;
inline constexpr int16_t largest_factor = 1848;

// Which part of the scaled image goes back onto the cell: its left 64
// columns and bottom 48 rows at the most, with the image's bottom-left pixel
// lift rows above the cell's bottom row.
struct CopyBack {
    int16_t right = 0;  // last column of the scaled image copied back
    int16_t top = 0;    // first row copied back
    int16_t lift = 0;
};

// The cell pixels whose scaled copies fall outside the copy-back window: the
// columns from first_column on and the rows (from the cell's top) up to
// last_row. Ink there is clipped.
struct ClippedPart {
    int first_column = cell_width;
    int last_row = -1;
};

struct CellScaling {
    CopyBack window;
    ClippedPart clipped;
    // The scaled cell is the cell itself, every pixel mapped onto its own
    // place (at 100 %): scaling it changes no pixel.
    bool keeps_every_pixel = false;
};

// How every cell is scaled to the given size.
CellScaling cell_scaling_to(ScaledCell cell);

// The first clipped column of a cell row.
inline int first_clipped_column(const ClippedPart& part, int row) {
    return row <= part.last_row ? 0 : part.first_column;
}

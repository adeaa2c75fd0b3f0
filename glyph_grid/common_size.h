#pragma once
// The common size vtb2vtm gives every glyph of the font it converts.

#include <cstdint>

#include "glyph_grid/tool_geometry.h"

// The widest and the tallest one-character string over every code of the
// current font's set, empty codes included; code 127 measures 0, since it
// starts an escape in the font library.
struct CommonSize {
    int16_t width = 0;
    int16_t height = 0;
};
CommonSize current_font_common_size();

// Whether vtb2vtm converts a font of that common size: it has ink to give
// and fits the interior of a grid cell.
inline bool common_size_empty(CommonSize size) { return size.width < 1 || size.height < 1; }
inline bool common_size_too_large(CommonSize size) {
    return size.width > largest_converted_width || size.height > largest_converted_height;
}
inline bool common_size_converts(CommonSize size) {
    return !common_size_empty(size) && !common_size_too_large(size);
}

#include "fontscale/glyph_shape.h"

#include <cstddef>
#include <vector>

namespace {

// The picture's pixels: ink, blank, and the wall round it that no region
// enters, so that growing a region needs no bounds.
constexpr uint8_t blank = 0;
constexpr uint8_t ink = 1;
constexpr uint8_t wall = 2;
constexpr uint8_t seen = 3;

// Marks the region of one kind that holds start as seen, grown through
// edges (and corners where diagonal).
void grow(std::vector<uint8_t>& picture, int w, size_t start, uint8_t kind, bool diagonal,
          std::vector<size_t>& stack) {
    const auto row = static_cast<std::ptrdiff_t>(w);
    const std::ptrdiff_t edges[] = {-1, 1, -row, row};
    const std::ptrdiff_t corners[] = {-row - 1, -row + 1, row - 1, row + 1};
    picture[start] = seen;
    stack.assign(1, start);
    while (!stack.empty()) {
        const size_t at = stack.back();
        stack.pop_back();
        for (int k = 0; k < (diagonal ? 8 : 4); ++k) {
            const auto next = static_cast<size_t>(static_cast<std::ptrdiff_t>(at) +
                                                  (k < 4 ? edges[k] : corners[k - 4]));
            if (picture[next] != kind) continue;
            picture[next] = seen;
            stack.push_back(next);
        }
    }
}

}  // namespace

GlyphShape glyph_shape(const InkGrid& grid) {
    // A blank ring round the grid, so that the blank outside the ink is one
    // region, and the wall round that.
    // Kept from call to call: counting is done for every glyph twice.
    static thread_local std::vector<uint8_t> picture;
    static thread_local std::vector<size_t> stack;
    const int w = grid.width + 4, h = grid.height + 4;
    picture.assign(static_cast<size_t>(w) * static_cast<size_t>(h), blank);
    for (int x = 0; x < w; ++x)
        picture[static_cast<size_t>(x)] = picture[static_cast<size_t>((h - 1) * w + x)] = wall;
    for (int y = 0; y < h; ++y)
        picture[static_cast<size_t>(y * w)] = picture[static_cast<size_t>(y * w + w - 1)] = wall;
    for (int r = 0; r < grid.height; ++r) {
        const uint8_t* from = grid.pixels.data() + static_cast<size_t>(r * grid.width);
        uint8_t* to = picture.data() + static_cast<size_t>((r + 2) * w + 2);
        for (int c = 0; c < grid.width; ++c) to[c] = from[c] ? ink : blank;
    }
    grow(picture, w, static_cast<size_t>(w + 1), blank, false, stack);  // the outside
    GlyphShape shape;
    for (size_t at = 0; at < picture.size(); ++at) {
        if (picture[at] == ink) {
            ++shape.strokes;
            grow(picture, w, at, ink, true, stack);
        } else if (picture[at] == blank) {
            ++shape.holes;
            grow(picture, w, at, blank, false, stack);
        }
    }
    return shape;
}

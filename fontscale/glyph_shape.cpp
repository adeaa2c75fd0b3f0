#include "fontscale/glyph_shape.h"

#include <vector>

namespace {

// Counts the regions of pixels of one kind in a w x h picture, each grown
// through edges (and corners where diagonal); a region touching the border
// counts only when border_counts.
int regions(const std::vector<uint8_t>& picture, int w, int h, uint8_t kind, bool diagonal,
            bool border_counts) {
    std::vector<uint8_t> seen(picture.size(), 0);
    std::vector<int> stack;
    int count = 0;
    for (int start = 0; start < w * h; ++start) {
        if (seen[static_cast<size_t>(start)] || picture[static_cast<size_t>(start)] != kind)
            continue;
        bool touches_border = false;
        seen[static_cast<size_t>(start)] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) touches_border = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const auto next = static_cast<size_t>(ny * w + nx);
                    if (seen[next] || picture[next] != kind) continue;
                    seen[next] = 1;
                    stack.push_back(ny * w + nx);
                }
        }
        if (border_counts || !touches_border) ++count;
    }
    return count;
}

}  // namespace

GlyphShape glyph_shape(const InkGrid& grid) {
    // A blank frame round the grid, so that the blank outside the ink is one
    // region touching the border.
    const int w = grid.width + 2, h = grid.height + 2;
    std::vector<uint8_t> picture(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c)
            picture[static_cast<size_t>((r + 1) * w + c + 1)] =
                grid.pixels[static_cast<size_t>(r * grid.width + c)];
    return {regions(picture, w, h, 1, true, true), regions(picture, w, h, 0, false, false)};
}

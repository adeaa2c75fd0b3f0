// Edge-directed magnification by whole factors: Scale2x and Scale3x, each
// source pixel becoming an n x n block whose corners follow the diagonal
// edges of its neighbours, applied in turn for factors made of 2s and 3s.
// A glyph whose strokes or holes the smoothing would change is copied
// pixel for pixel instead.

#include "fontscale/glyph_shape.h"
#include "fontscale/scale_method.h"

namespace {

// The 3 x 3 neighbourhood of a pixel, named as on a keypad turned to rows:
// a b c above, d e f level, g h i below.
struct Around {
    bool a, b, c, d, e, f, g, h, i;
};

Around around(const InkGrid& grid, int x, int y) {
    const auto at = [&](int dx, int dy) { return grid_ink(grid, x + dx, y + dy); };
    return {at(-1, 1), at(0, 1),   at(1, 1),  at(-1, 0), at(0, 0),
            at(1, 0),  at(-1, -1), at(0, -1), at(1, -1)};
}

// Block pixel (column, row from the top) of an n x n block.
using BlockRule = bool (*)(const Around& p, int column, int row);

bool scale2x_pixel(const Around& p, int column, int row) {
    const bool left = column == 0, top = row == 0;
    const bool vertical = top ? p.b : p.h, horizontal = left ? p.d : p.f;
    const bool other_vertical = top ? p.h : p.b, other_horizontal = left ? p.f : p.d;
    if (vertical == horizontal && vertical != other_horizontal && horizontal != other_vertical)
        return vertical;
    return p.e;
}

bool scale3x_pixel(const Around& p, int column, int row) {
    const bool B = p.b, D = p.d, F = p.f, H = p.h, E = p.e;
    const bool up_left = D == B && B != F && D != H;
    const bool up_right = B == F && B != D && F != H;
    const bool down_left = D == H && D != B && H != F;
    const bool down_right = H == F && D != H && B != F;
    switch (row * 3 + column) {
        case 0: return up_left ? D : E;
        case 1: return (up_left && E != p.c) || (up_right && E != p.a) ? B : E;
        case 2: return up_right ? F : E;
        case 3: return (up_left && E != p.g) || (down_left && E != p.a) ? D : E;
        case 5: return (up_right && E != p.i) || (down_right && E != p.c) ? F : E;
        case 6: return down_left ? D : E;
        case 7: return (down_left && E != p.i) || (down_right && E != p.g) ? H : E;
        case 8: return down_right ? F : E;
        default: return E;
    }
}

InkGrid magnify(const InkGrid& source, int n, BlockRule rule) {
    InkGrid grid =
        blank_grid(source.left * n, source.bottom * n, source.width * n, source.height * n);
    for (int y = source.bottom; y < source.bottom + source.height; ++y)
        for (int x = source.left; x < source.left + source.width; ++x) {
            const Around p = around(source, x, y);
            for (int row = 0; row < n; ++row)
                for (int column = 0; column < n; ++column)
                    if (rule(p, column, row))
                        set_grid_ink(grid, x * n + column, y * n + n - 1 - row);
        }
    return grid;
}

AxisSources block_sources(int first, int count, int n) {
    AxisSources axis{first * n, {}};
    for (int i = 0; i < count * n; ++i) axis.sources.push_back(first + i / n);
    return axis;
}

}  // namespace

void smooth_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out) {
    const auto n = static_cast<int>(context.factor.x.p);
    out.columns = block_sources(source.left, source.width, n);
    out.rows = block_sources(source.bottom, source.height, n);
    out.grid = source;
    int rest = n;
    for (; rest % 2 == 0; rest /= 2) out.grid = magnify(out.grid, 2, scale2x_pixel);
    for (; rest > 1; rest /= 3) out.grid = magnify(out.grid, 3, scale3x_pixel);
    if (!(glyph_shape(out.grid) == glyph_shape(source)))
        sample_grid(source, out.columns, out.rows, out.grid);
    out.box.reset();
}

#pragma once
// Test support: a fresh world for every test, and the page's painted pixels
// as coordinates.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/gfx.h"
#include "pc/adapter.h"
#include "testing/page_pixels.h"
#include "testing/world_test.h"

struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
};

inline void PrintTo(const Pixel& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

class PageTest : public WorldTest {
   protected:
    // Every nonzero pixel of the whole plane, in memory order, as page
    // coordinates at the current line width.
    static std::vector<Pixel> painted() {
        std::vector<Pixel> found;
        int row_pixels = graphics_state.bytes_per_line * 8;
        for (uint32_t i = 0; i < plane_pixels; ++i)
            if (planar_pixel(i))
                found.push_back(
                    {static_cast<int>(i) % row_pixels, static_cast<int>(i) / row_pixels});
        return found;
    }

    // The pixels of an inclusive box, in memory order.
    static std::vector<Pixel> box(int min_x, int max_x, int min_y, int max_y) {
        std::vector<Pixel> pixels;
        for (int y = min_y; y <= max_y; ++y)
            for (int x = min_x; x <= max_x; ++x) pixels.push_back({x, y});
        return pixels;
    }
};

#pragma once
// The font the picture formats' tests take through their round trips: a
// proportional one with ink left of the origin and below the baseline, a
// blank glyph, and one above U+FFFF.

#include "testing/bitmap_font_fixtures.h"

inline BitmapFont overhanging_font() {
    return bitmap_font_of(
        SourcePicture{.ascent = 5,
                      .descent = 2,
                      .glyphs = {{0x41, 5, 0, 0, {".##.", "#..#", "####", "#..#", "#..#"}},
                                 {0x20, 3, 0, 0, {}},
                                 {0x67, 4, -1, -2, {".###", "#..#", ".###", "...#", "###."}},
                                 {0x1F600, 8, 1, 0, {"#.....#", ".#####."}}}});
}

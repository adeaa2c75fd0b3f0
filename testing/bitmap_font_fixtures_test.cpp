/*
 * Checks that blank edges leave the listing without moving the ink, and that a picture without
 * rows has none.
 */
#include "testing/bitmap_font_fixtures.h"

#include <gtest/gtest.h>

TEST(BitmapFontFixtures, APictureListsItsInkCutToThePixels) {
    // The lowest row, at -2, is blank, so the ink starts at -1.
    const BitmapFont font =
        bitmap_font_of({.glyphs = {{0x41, 6, -1, -2, {"......", ".##...", "#..#..", "......"}},
                                   {0x20, 6, 0, 0, {}}}});
    EXPECT_EQ(font.spacing, Spacing::monospaced);
    EXPECT_EQ(glyph_listing(font),
              "U+0041 code - advance 6 ink -1,-1 4x2 .##./#..#\n"
              "U+0020 code - advance 6 ink none\n");
}

/*
 * Checks which factor texts are accepted or refused, and how lengths are rounded and factors
 * printed. The first two tests run tables of texts through parse_scale_factor, comparing the
 * reduced fractions or looking for a part of the error line; the last calls scale_length and
 * factor_text with ratios already in lowest terms.
 */
#include "fontscale/scale_factor.h"

#include <gtest/gtest.h>

TEST(ScaleFactor, ReadsEveryFormOfFactor) {
    struct Case {
        const char* text;
        Ratio x, y;
    };
    for (const Case& c : {Case{"150", {3, 2}, {3, 2}}, Case{"150%", {3, 2}, {3, 2}},
                          Case{"3/2", {3, 2}, {3, 2}}, Case{"200x150", {2, 1}, {3, 2}},
                          Case{"4/3x125%", {4, 3}, {5, 4}}, Case{"10", {1, 10}, {1, 10}},
                          Case{"1000", {10, 1}, {10, 1}}, Case{"10/1", {10, 1}, {10, 1}}}) {
        const ParsedFactor parsed = parse_scale_factor(c.text);
        // An ASSERT, as it leaves the test before the lines below would read an empty optional.
        ASSERT_TRUE(parsed.factor) << c.text << ": " << parsed.error;
        EXPECT_EQ(parsed.factor->x.p, c.x.p) << c.text;
        EXPECT_EQ(parsed.factor->x.q, c.x.q) << c.text;
        EXPECT_EQ(parsed.factor->y.p, c.y.p) << c.text;
        EXPECT_EQ(parsed.factor->y.q, c.y.q) << c.text;
    }
}

TEST(ScaleFactor, RefusesWithTheRangeOrTheFormsToWrite) {
    struct Case {
        const char* text;
        const char* said;
    };
    // 9 and 1001 lie one per cent beyond the two ends, and 200x5 fails by its height alone; the
    // text of eleven digits fails on its length, before the range is tested.
    for (const Case& c :
         {Case{"1.5", "write it as 150 or 3/2"}, Case{"200x1.25", "write it as 125 or 5/4"},
          Case{"9", "outside from 10 to 1000 per cent"}, Case{"1001", "outside"},
          Case{"11/1", "outside"}, Case{"200x5", "outside"}, Case{"", "is no factor"},
          Case{"abc", "is no factor"}, Case{"0", "is no factor"}, Case{"3/0", "is no factor"},
          Case{"150x", "is no factor"}, Case{"-150", "is no factor"},
          Case{"99999999999", "is no factor"}}) {
        const ParsedFactor parsed = parse_scale_factor(c.text);
        EXPECT_FALSE(parsed.factor) << c.text;
        EXPECT_NE(parsed.error.find(c.said), std::string::npos) << c.text << ": " << parsed.error;
    }
}

TEST(ScaleFactor, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(scale_length(1, {3, 2}), 2);
    EXPECT_EQ(scale_length(-1, {3, 2}), -2);
    EXPECT_EQ(scale_length(3, {5, 4}), 4);  // 3.75
    EXPECT_EQ(scale_length(2, {5, 4}), 3);  // 2.5
    EXPECT_EQ(scale_length(-2, {5, 4}), -3);
    EXPECT_EQ(scale_length(7, {1, 10}), 1);  // 0.7
    EXPECT_EQ(factor_text({{3, 2}, {3, 2}}), "150 %");
    // 400 / 3 leaves a remainder, so the height is printed as a fraction.
    EXPECT_EQ(factor_text({{2, 1}, {4, 3}}), "200 % x 4/3");
}

/*
 * Compares rounded_to_long with std::lround on the same values, so no expected results are written
 * down.
 */
#include "base/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RoundedToLong, AgreesWithLroundAtHalvesAndTheirNeighbours) {
    // The nextafter values are the doubles on either side of 2.5. 4503599627370495.5 lies just
    // below 2 to the power 52, from where on doubles have no halves left, so it is the largest
    // value that still has a half to round.
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             1.5,
                             -1.5,
                             2.5,
                             -2.5,
                             0.49999999999999994,
                             -0.49999999999999994,
                             std::nextafter(2.5, 0.0),
                             std::nextafter(2.5, 3.0),
                             4503599627370495.5,
                             -4503599627370495.5,
                             9007199254740993.0,
                             1e15 + 0.25,
                             123.456,
                             -123.456,
                             999.5};
    for (const double value : values)
        EXPECT_EQ(rounded_to_long(value), std::lround(value)) << value;
}

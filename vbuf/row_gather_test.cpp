#include "vbuf/row_gather.h"

#include <gtest/gtest.h>

#include <vector>

#include "vbuf/vbuf.h"

namespace {

// The source columns of window columns left..right of a row scaled from
// source_width to scaled_width, as the rescaler maps them.
std::vector<int> window_columns(int source_width, int scaled_width, int left, int right) {
    std::vector<int> columns;
    for (int x = left; x <= right; ++x)
        columns.push_back(vbuf_source_index(static_cast<int16_t>(source_width),
                                            static_cast<int16_t>(scaled_width),
                                            static_cast<int16_t>(x)));
    return columns;
}

// Whatever the processor, copied, shuffled or not, every window byte is the
// plain loop's and no byte beside the window is written: equal sizes,
// windows narrower than a shuffle, one column past a whole number of them,
// ending at the source row's end, and shrinking too far for one.
TEST(RowGather, ShufflesWriteWhatThePlainLoopWrites) {
    struct Case {
        int source_width, scaled_width, left, right;
    };
    const Case cases[] = {
        {64, 64, 0, 63},     {64, 128, 0, 63},  {64, 640, 0, 63}, {64, 96, 0, 16},
        {64, 96, 10, 60},    {64, 1183, 0, 63}, {64, 70, 40, 69}, {64, 100, 0, 14},
        {20, 256, 100, 255}, {64, 32, 0, 31},   {16, 16, 0, 15},  {15, 200, 0, 199},
        {64, 32, 5, 31},     {63, 31, 0, 30},   {64, 32, 0, 12},
    };
    std::vector<uint8_t> source(64);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 37 + 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source_width << " to " << c.scaled_width << ", "
                                        << c.left << ".." << c.right);
        const std::vector<int> columns =
            window_columns(c.source_width, c.scaled_width, c.left, c.right);
        const size_t width = columns.size();
        std::vector<uint8_t> plain(width + 2, 0xEE), shuffled(width + 2, 0xEE);
        gather_row(source.data(), plain.data() + 1,
                   plan_row_gather(columns, c.source_width, false));
        gather_row(source.data(), shuffled.data() + 1,
                   plan_row_gather(columns, c.source_width, true));
        EXPECT_EQ(shuffled, plain);
        EXPECT_EQ(plain.front(), 0xEE);
        EXPECT_EQ(plain.back(), 0xEE);
    }
}

// Consecutive columns are one copy on any processor; sixteen window columns
// from sixteen consecutive source bytes shuffle; a halving does not fit one.
TEST(RowGather, CopiesEqualSizesAndShufflesOnlyWhereSixteenColumnsFitOneLoad) {
    EXPECT_EQ(plan_row_gather(window_columns(64, 64, 10, 63), 64, true).copy_from, 10);
    EXPECT_EQ(plan_row_gather(window_columns(64, 64, 0, 63), 64, false).copy_from, -1);
    if (!row_shuffles_available()) GTEST_SKIP() << "no SSSE3";
    EXPECT_FALSE(plan_row_gather(window_columns(64, 128, 0, 63), 64, true).chunks.empty());
    EXPECT_TRUE(plan_row_gather(window_columns(64, 32, 0, 31), 64, true).chunks.empty());
    EXPECT_TRUE(plan_row_gather(window_columns(64, 128, 0, 14), 64, true).chunks.empty());
}

// Every other column is packed, sixteen a step, no load reaching past the
// row's end: the tail past the last whole step is the plain loop's.
TEST(RowGather, PacksEveryOtherColumnWithinTheRow) {
#ifndef __SSE2__
    GTEST_SKIP() << "no SSE2";
#endif
    const RowGather half = plan_row_gather(window_columns(64, 32, 0, 31), 64, true);
    EXPECT_EQ(half.halve_from, window_columns(64, 32, 0, 0)[0]);
    EXPECT_EQ(half.halve_vector_columns, half.halve_from == 0 ? 32 : 16);
    EXPECT_EQ(plan_row_gather(window_columns(64, 32, 0, 31), 64, false).halve_from, -1);
    EXPECT_EQ(plan_row_gather(window_columns(64, 32, 0, 12), 64, true).halve_vector_columns, 0);
}

}  // namespace

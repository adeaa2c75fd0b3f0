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

// Every loop the processor has, up to the widest.
std::vector<GatherLoops> loops_here() {
    std::vector<GatherLoops> loops{GatherLoops::sse};
    if (gather_loops_available() == GatherLoops::avx2) loops.push_back(GatherLoops::avx2);
    return loops;
}

// Whatever the loops, copied, packed, shuffled sixteen or thirty-two columns
// a step or not, every byte of each repeated window row is the plain loop's
// and no byte beside the rows is written: equal sizes, windows narrower than
// a shuffle, one column past a whole number of them, ending at the source
// row's end, and shrinking too far for one.
TEST(RowGather, EveryLoopWritesWhatThePlainLoopWrites) {
    struct Case {
        int source_width, scaled_width, left, right;
    };
    const Case cases[] = {
        {64, 64, 0, 63},     {64, 128, 0, 63},  {64, 640, 0, 63}, {64, 96, 0, 16},
        {64, 96, 10, 60},    {64, 1183, 0, 63}, {64, 70, 40, 69}, {64, 100, 0, 14},
        {20, 256, 100, 255}, {64, 32, 0, 31},   {16, 16, 0, 15},  {15, 200, 0, 199},
        {64, 32, 5, 31},     {63, 31, 0, 30},   {64, 32, 0, 12},  {64, 96, 0, 32},
        {64, 96, 0, 31},     {64, 60, 0, 59},   {17, 40, 0, 39},  {64, 128, 0, 127},
        {40, 80, 0, 79},     {64, 128, 1, 64},  {30, 60, 0, 59},
    };
    // Two source rows: the window's first two rows repeat the second, its
    // third is the first.
    std::vector<uint8_t> source(128);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 37 + 5);
    const std::vector<RowRun> runs = {{1, 0, 2}, {0, 2, 1}};
    for (const Case& c : cases) {
        const std::vector<int> columns =
            window_columns(c.source_width, c.scaled_width, c.left, c.right);
        const int stride = static_cast<int>(columns.size()) + 3;
        std::vector<uint8_t> plain(static_cast<size_t>(3 * stride), 0xEE);
        gather_window(source.data(), c.source_width, plain.data() + 1, stride, runs,
                      plan_row_gather(columns, c.source_width, GatherLoops::plain));
        for (size_t k = 0; k < columns.size(); ++k) {
            const size_t column = static_cast<size_t>(columns[k]);
            ASSERT_EQ(plain[k + 1], source[c.source_width + column]);
            ASSERT_EQ(plain[stride + k + 1], source[c.source_width + column]);
            ASSERT_EQ(plain[2 * stride + k + 1], source[column]);
        }
        for (GatherLoops loops : loops_here()) {
            SCOPED_TRACE(testing::Message()
                         << c.source_width << " to " << c.scaled_width << ", " << c.left << ".."
                         << c.right << ", loops " << static_cast<int>(loops));
            std::vector<uint8_t> gathered(plain.size(), 0xEE);
            gather_window(source.data(), c.source_width, gathered.data() + 1, stride, runs,
                          plan_row_gather(columns, c.source_width, loops));
            EXPECT_EQ(gathered, plain);
        }
        EXPECT_EQ(plain.front(), 0xEE);
        EXPECT_EQ(plain.back(), 0xEE);
        EXPECT_EQ(plain[static_cast<size_t>(stride)], 0xEE);
    }
}

// Consecutive columns are one copy on any processor; sixteen window columns
// from sixteen consecutive source bytes shuffle, thirty-two as two lanes where
// the window is that wide; a halving does not fit one.
TEST(RowGather, CopiesEqualSizesAndShufflesOnlyWhereSixteenColumnsFitOneLoad) {
    EXPECT_EQ(plan_row_gather(window_columns(64, 64, 10, 63), 64, GatherLoops::sse).copy_from, 10);
    EXPECT_EQ(plan_row_gather(window_columns(64, 64, 0, 63), 64, GatherLoops::plain).copy_from, -1);
    if (!row_shuffles_available()) GTEST_SKIP() << "no SSSE3";
    const RowGather narrow = plan_row_gather(window_columns(64, 128, 0, 63), 64, GatherLoops::sse);
    EXPECT_EQ(narrow.chunks.size(), 4u);
    EXPECT_TRUE(narrow.wide_chunks.empty());
    EXPECT_TRUE(
        plan_row_gather(window_columns(64, 32, 0, 31), 64, GatherLoops::sse).chunks.empty());
    EXPECT_TRUE(
        plan_row_gather(window_columns(64, 128, 0, 14), 64, GatherLoops::sse).chunks.empty());
    if (gather_loops_available() != GatherLoops::avx2) GTEST_SKIP() << "no AVX2";
    const RowGather wide = plan_row_gather(window_columns(64, 96, 0, 63), 64, GatherLoops::avx2);
    EXPECT_EQ(wide.wide_chunks.size(), 2u);
    EXPECT_TRUE(wide.chunks.empty());
    // Narrower than thirty-two columns: the sixteen-column shuffles serve.
    const RowGather thin = plan_row_gather(window_columns(64, 128, 0, 20), 64, GatherLoops::avx2);
    EXPECT_TRUE(thin.wide_chunks.empty());
    EXPECT_EQ(thin.chunks.size(), 2u);
}

// Each column taken twice is doubled sixty-four columns a step where AVX2
// serves, no load reaching past the row's end; a window that starts on the
// second of a pair, or too narrow for one step, shuffles instead.
TEST(RowGather, DoublesEachColumnTakenTwice) {
    if (gather_loops_available() != GatherLoops::avx2) GTEST_SKIP() << "no AVX2";
    const RowGather doubled =
        plan_row_gather(window_columns(64, 128, 0, 127), 64, GatherLoops::avx2);
    EXPECT_EQ(doubled.double_from, 0);
    EXPECT_EQ(doubled.double_vector_columns, 128);
    EXPECT_EQ(
        plan_row_gather(window_columns(40, 80, 0, 79), 40, GatherLoops::avx2).double_vector_columns,
        64);
    EXPECT_EQ(plan_row_gather(window_columns(64, 128, 0, 127), 64, GatherLoops::sse).double_from,
              -1);
    EXPECT_EQ(plan_row_gather(window_columns(64, 128, 1, 64), 64, GatherLoops::avx2).double_from,
              -1);
    EXPECT_EQ(plan_row_gather(window_columns(30, 60, 0, 59), 30, GatherLoops::avx2).double_from,
              -1);
}

// Every other column is packed, sixteen a step, no load reaching past the
// row's end: the tail past the last whole step is the plain loop's.
TEST(RowGather, PacksEveryOtherColumnWithinTheRow) {
#ifndef __SSE2__
    GTEST_SKIP() << "no SSE2";
#endif
    const RowGather half = plan_row_gather(window_columns(64, 32, 0, 31), 64, GatherLoops::sse);
    EXPECT_EQ(half.halve_from, window_columns(64, 32, 0, 0)[0]);
    EXPECT_EQ(half.halve_vector_columns, half.halve_from == 0 ? 32 : 16);
    EXPECT_EQ(plan_row_gather(window_columns(64, 32, 0, 31), 64, GatherLoops::plain).halve_from,
              -1);
    EXPECT_EQ(
        plan_row_gather(window_columns(64, 32, 0, 12), 64, GatherLoops::sse).halve_vector_columns,
        0);
}

}  // namespace

/*
 * Checks rescaling against three references: step tables and indices written out by hand, the
 * mapped formula applied per pixel, and the plain walk of the tables. The axis tests scale lines
 * one pixel thick, so each axis is seen alone, and then read the shared column_steps and row_steps
 * that the call left behind. The image tests combine both axes and put marked bytes after the
 * destination to show writes past its end. Inputs come from a seeded generator, so a failure
 * repeats.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vbuf/rescale_plain.h"
#include "vbuf/step_tables.h"
#include "vbuf/vbuf.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes repeated(const Bytes& pattern, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The source index that destination index i of an axis takes.
int mapped(int source_size, int destination_size, int i) {
    // Enlarging 4 to 6, index 2 takes (4 * 3 - 1) / 6 = 1; shrinking 6 to 4, index 2 takes 2 * 6 /
    // 4 = 3. Either way index 0 takes source 0.
    if (destination_size >= source_size) return (source_size * (i + 1) - 1) / destination_size;
    return i * source_size / destination_size;
}

Bytes noise(size_t count, uint32_t seed) {
    Bytes out(count);
    for (uint8_t& byte : out) {
        seed = seed * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

struct AxisExample {
    int from, to;
    Bytes table;
    std::vector<int> leading_indices;  // source index of destination 0, 1, ...
};

// Swapping the two sizes gives the same table, read the other way. The steps of 4 to 6 are 1, 1,
// 0, 1, 1, 0: enlarging, a clear step repeats the previous index, and shrinking 6 to 4, it drops
// source pixels 2 and 5. A table has N / 8 + 1 bytes for N steps, hence the closing zero byte when
// N is a multiple of 8.
const AxisExample axis_examples[] = {
    {4, 6, {0xD8}, {0, 1, 1, 2, 3, 3}},
    {6, 4, {0xD8}, {0, 1, 3, 4}},
    {3, 8, {0xA4, 0x00}, {0, 0, 1, 1, 1, 2, 2, 2}},
    {8, 3, {0xA4, 0x00}, {0, 2, 5}},
    {5, 9, {0xD5, 0x00}, {0, 1, 1, 2, 2, 3, 3, 4, 4}},
    {64, 64, repeated({0xFF}, 8) + Bytes{0x00}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {64, 32, repeated({0xAA}, 8) + Bytes{0x00}, {0, 2, 4, 6, 8, 10}},
    {64, 48, repeated({0xEE}, 8) + Bytes{0x00}, {0, 1, 2, 4, 5, 6, 8, 9, 10, 12}},
    {64, 96, repeated({0xDB, 0x6D, 0xB6}, 4) + Bytes{0x00}, {0, 1, 1, 2, 3, 3, 4, 5, 5}},
    {64, 128, repeated({0xAA}, 16) + Bytes{0x00}, {0, 0, 1, 1, 2, 2}},
    {64, 192, repeated({0x92, 0x49, 0x24}, 8) + Bytes{0x00}, {0, 0, 0, 1, 1, 1, 2}},
    {64, 1, Bytes{0x80} + repeated({0x00}, 8), {0}},
};

// Rescales a line of from pixels valued 0, 1, 2, ... along one axis and
// returns the to source indices it picked.
std::vector<int> rescale_line(int from, int to, bool along_rows) {
    Bytes source(from);
    // Each pixel holds its own index, so the output reads directly as the indices picked. That
    // works for up to 256 source pixels; the examples use at most 64.
    for (int i = 0; i < from; ++i) source[i] = static_cast<uint8_t>(i);
    Bytes destination(to);
    const int16_t f = static_cast<int16_t>(from), t = static_cast<int16_t>(to);
    if (along_rows)
        vbuf_rescale(source.data(), destination.data(), 1, f, 1, t);
    else
        vbuf_rescale(source.data(), destination.data(), f, 1, t, 1);
    return std::vector<int>(destination.begin(), destination.end());
}

TEST(RescaleAxis, WorkedExamplesGiveTheirTablesAndSourceIndices) {
    for (const AxisExample& example : axis_examples) {
        SCOPED_TRACE(testing::Message() << example.from << " to " << example.to);
        std::vector<int> expected(example.to);
        for (int i = 0; i < example.to; ++i) expected[i] = mapped(example.from, example.to, i);
        // Ties the formula to the indices written by hand before it serves as the expected result
        // for the full length.
        ASSERT_TRUE(std::equal(example.leading_indices.begin(), example.leading_indices.end(),
                               expected.begin()));
        const size_t table_bytes = example.table.size();

        EXPECT_EQ(rescale_line(example.from, example.to, false), expected) << "columns";
        // Has to be read before the rows call, which rebuilds column_steps for an axis of 1 to 1.
        EXPECT_EQ(Bytes(column_steps.begin(), column_steps.begin() + table_bytes), example.table);

        EXPECT_EQ(rescale_line(example.from, example.to, true), expected) << "rows";
        EXPECT_EQ(Bytes(row_steps.begin(), row_steps.begin() + table_bytes), example.table);
    }
}

TEST(RescaleAxis, StepTablesSetExactlyTheSmallerSizeOfSteps) {
    for (auto [small, large] :
         {std::pair{1, 1}, {7, 8}, {8, 8}, {1, 9}, {100, 32767}, {32767, 32767}}) {
        SCOPED_TRACE(testing::Message() << small << " of " << large);
        StepTable table;
        // Stale bits in the table show up as a wrong count or a dirty tail if build_steps fails to
        // clear them.
        table.fill(0xCC);
        build_steps(table, static_cast<uint16_t>(small), static_cast<uint16_t>(large));
        int set = 0;
        for (int step = 0; step < large; ++step) set += (table[step / 8] >> (7 - step % 8)) & 1;
        EXPECT_EQ(set, small);
        // The first step must be set: a clear one would make the plain walk read the pixel before
        // the source, or copy a row from before the destination.
        EXPECT_EQ(table[0] & 0x80, 0x80);
        // The bits after the last step are clear, up to the end of N / 8 + 1 bytes.
        const int last = large / 8;
        // For 9 steps the last byte is table[1] and the mask 0x7F skips its one step; for 8 steps
        // the mask is 0xFF and the whole extra byte must be clear.
        EXPECT_EQ(table[last] & (0xFF >> (large % 8)), 0);
    }
}

TEST(Rescale, MixedDirectionsPickRowsAndColumnsIndependently) {
    // 16 * y + x is different for each pixel, as x stays below 16, so a value names its row and
    // column.
    Bytes source(5 * 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) source[y * 5 + x] = static_cast<uint8_t>(16 * y + x);
    Bytes destination(9 * 2);
    vbuf_rescale(source.data(), destination.data(), 5, 7, 9, 2);
    const Bytes columns = {0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(destination[x], columns[x]) << x;
        // The second of two rows out of seven takes source row 1 * 7 / 2 = 3.
        EXPECT_EQ(destination[9 + x], 16 * 3 + columns[x]) << x;
    }
}

struct ImageCase {
    int sw, sh, dw, dh;
};

TEST(Rescale, EveryPixelIsTheMappedSourcePixelAndNothingElseIsWritten) {
    const ImageCase cases[] = {
        {64, 48, 64, 48},                       // equal: byte for byte
        {64, 48, 32, 24},                       // factor 50
        {64, 48, 128, 96},                      // factor 200
        {64, 48, 96, 72},                       // factor 150, repeated rows
        {64, 48, 1, 1},    {64, 48, 640, 480},  // factor 1000, over 65,536 bytes
        {5, 7, 3, 11},                          // shrink across, enlarge down
        {3, 2, 32767, 2},                       // wider than 8,223 steps
        {2, 3, 2, 30000},                       // taller than 24,543 steps
    };
    constexpr size_t guard = 16;
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh);
        const Bytes source = noise(size_t(c.sw) * c.sh, 7u + c.dw);
        const Bytes source_before = source;
        // The guard bytes past the image must still hold 0xA5 after the call.
        Bytes destination(size_t(c.dw) * c.dh + guard, 0xA5);
        EXPECT_EQ(vbuf_rescale(source.data(), destination.data(), int16_t(c.sw), int16_t(c.sh),
                               int16_t(c.dw), int16_t(c.dh)),
                  0);
        int wrong = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) {
                const uint8_t want =
                    source[size_t(mapped(c.sh, c.dh, y)) * c.sw + mapped(c.sw, c.dw, x)];
                // Counts every mismatch but reports the first three of a case, so that a broken
                // large image doesn't flood the output.
                if (destination[size_t(y) * c.dw + x] != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(Bytes(destination.end() - guard, destination.end()), Bytes(guard, 0xA5));
        EXPECT_EQ(source, source_before);
    }
}

TEST(Rescale, EnlargedRowsRepeatTheRowAbove) {
    const Bytes source = noise(64 * 48, 3);
    Bytes destination(96 * 72);
    vbuf_rescale(source.data(), destination.data(), 64, 48, 96, 72);
    const int source_rows[] = {0, 1, 1, 2, 3, 3};
    // One pixel per row is enough to tell which source row was taken; the comparisons below cover
    // the repeated rows in full.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(destination[y * 96], source[source_rows[y] * 64]) << y;
    EXPECT_EQ(std::memcmp(&destination[2 * 96], &destination[1 * 96], 96), 0);
    EXPECT_EQ(std::memcmp(&destination[5 * 96], &destination[4 * 96], 96), 0);
}

TEST(Rescale, SizesBelowOneWriteNothing) {
    const Bytes source(16, 1);
    Bytes destination(16, 0xA5);
    // Once a zero destination width, once a negative source height: either must stop the call
    // before its first write.
    vbuf_rescale(source.data(), destination.data(), 4, 4, 0, 4);
    vbuf_rescale(source.data(), destination.data(), 4, -1, 4, 4);
    EXPECT_EQ(destination, Bytes(16, 0xA5));
}

}  // namespace

// The gathered rows against the plain walk, shrinking, keeping and enlarging
// each axis, narrow and wide rows (below and above a shuffle's sixteen
// bytes), factors up to ten: every destination byte the same.
TEST(Rescale, GathersWhatThePlainWalkWrites) {
    const struct {
        int16_t sw, sh, dw, dh;
    } sizes[] = {{64, 48, 64, 48}, {64, 48, 640, 480}, {64, 48, 96, 72},  {64, 48, 128, 96},
                 {64, 48, 32, 24}, {64, 48, 1, 1},     {64, 48, 65, 47},  {7, 5, 70, 50},
                 {17, 3, 100, 9},  {300, 20, 301, 19}, {16, 16, 256, 16}, {5, 9, 3, 200},
                 {40, 5, 80, 7},   {21, 7, 63, 70},    {50, 10, 75, 16}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message()
                     << size.sw << "x" << size.sh << " to " << size.dw << "x" << size.dh);
        const Bytes source = noise(static_cast<size_t>(size.sw * size.sh), 7);
        const size_t count = static_cast<size_t>(size.dw * size.dh);
        // One byte more than the image, to catch a write just past the end.
        Bytes gathered(count + 1, 0xEE), plain(count + 1, 0xEE);
        // When the plain loops are chosen, this call runs rescale_plain itself, and the comparison
        // then holds trivially.
        vbuf_rescale(source.data(), gathered.data(), size.sw, size.sh, size.dw, size.dh);
        rescale_plain(source.data(), plain.data(), size.sw, size.sh, size.dw, size.dh);
        EXPECT_EQ(gathered, plain);
        // Needed beside the comparison, which would still pass if both versions overran in the
        // same way.
        EXPECT_EQ(gathered[count], 0xEE);
    }
}

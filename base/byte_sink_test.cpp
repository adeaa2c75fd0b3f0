/*
 * Sends a single byte, a block and two empty blocks through one sink; the bytes must come out in
 * call order.
 */
#include "base/byte_sink.h"

#include <gtest/gtest.h>

TEST(MemorySink, CollectsBytesAndBlocksInOrder) {
    std::vector<uint8_t> bytes;
    ByteSink sink = memory_sink(bytes);
    const uint8_t block[] = {2, 3, 4};
    sink_write_byte(sink, 1);
    sink_write_block(sink, block, 3);
    sink_write_block(sink, block, 0);
    sink_write_block(sink, nullptr, 0);  // the image of an empty glyph
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
}

#include "graphics/low_bits.h"

#include <gtest/gtest.h>

#include <vector>

// Every length across the eight-byte steps and their tail, with one high
// bit at each place in turn: found there, and the copy clears it alone.
TEST(LowBits, AHighBitIsFoundAnywhereAndCopiedAway) {
    for (size_t count = 0; count <= 19; ++count) {
        std::vector<uint8_t> pixels(count);
        for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint8_t>(i % 16);
        EXPECT_TRUE(low_bits_only(pixels.data(), count)) << count;
        for (size_t at = 0; at < count; ++at) {
            std::vector<uint8_t> marked = pixels;
            marked[at] = static_cast<uint8_t>(marked[at] | (0x10 << (at % 4)));
            EXPECT_FALSE(low_bits_only(marked.data(), count)) << count << " at " << at;
            std::vector<uint8_t> copy(count);
            copy_low_bits(marked.data(), copy.data(), count);
            EXPECT_EQ(copy, pixels) << count << " at " << at;
        }
    }
}

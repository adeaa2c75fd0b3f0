#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "vbuf/vbuf.h"

namespace {

// Every index of a strip of the source indices scaled by vbuf_rescale is the
// one vbuf_source_index gives: shrinking, keeping and enlarging, from one
// pixel to the largest source and to the cell sizes vtzoom scales to.
TEST(SourceIndex, IsTheIndexTheRescalerCopies) {
    std::array<uint8_t, 256> indices;
    std::iota(indices.begin(), indices.end(), uint8_t{0});
    for (const int16_t source : std::array<int16_t, 7>{1, 2, 7, 48, 64, 255, 256})
        for (const int16_t scaled :
             std::array<int16_t, 11>{1, 3, 31, 47, 48, 64, 65, 97, 256, 1183, 32767}) {
            std::vector<uint8_t> strip(static_cast<size_t>(scaled));
            vbuf_rescale(indices.data(), strip.data(), source, 1, scaled, 1);
            for (int16_t i = 0; i < scaled; ++i)
                ASSERT_EQ(vbuf_source_index(source, scaled, i), strip[static_cast<size_t>(i)])
                    << source << " to " << scaled << ", index " << i;
        }
}

}  // namespace

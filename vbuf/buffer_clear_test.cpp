/*
 * Checks that gfx_clear_page, with a buffer selected, zeroes that buffer alone and leaves the
 * memory behind it and the Page untouched.
 */
#include <vector>

#include "testing/buffer_fixture.h"
#include "vbuf/vbuf.h"

namespace {

using BufferClear = BufferPageTest;

TEST_F(BufferClear, ClearingTheSelectedBufferSetsExactlyItsBytes) {
    paint_planar_memory(5);
    // The buffer takes 96 * 72 = 6912 bytes, one per pixel; the 64 after it are a guard, nonzero
    // so that a clear running too far shows.
    std::vector<uint8_t> memory(6912 + 64, 0x5A);
    vbuf_select(vbuf_register(memory.data(), 96, 72));
    const std::vector<uint8_t> page_before(display_memory.planar.begin(),
                                           display_memory.planar.end());

    EXPECT_EQ(gfx_clear_page(), 0);
    EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + 6912),
              std::vector<uint8_t>(6912, 0));
    EXPECT_EQ(std::vector<uint8_t>(memory.begin() + 6912, memory.end()),
              std::vector<uint8_t>(64, 0x5A));
    EXPECT_TRUE(std::vector<uint8_t>(display_memory.planar.begin(), display_memory.planar.end()) ==
                page_before);
}

}  // namespace

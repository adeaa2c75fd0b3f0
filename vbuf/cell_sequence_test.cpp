/*
 * Runs scale_cell over the whole 640 x 480 Page at factor 100, where copying out, blanking,
 * rescaling and copying back must leave planar memory unchanged.
 */
#include <vector>

#include "cell_sequence.h"
#include "page_fixture.h"

namespace {

using CellSequence = PageFixture;

TEST_F(CellSequence, FactorOneHundredLeavesEveryCellAsItWas) {
    constexpr int16_t scaled_width = 64, scaled_height = 48;  // 100 x 16/25, 100 x 12/25
    std::vector<uint8_t> cell_buffer(64 * 48), scaled_buffer(scaled_width * scaled_height);
    vbuf_setup();
    // The order matters: scale_cell selects by the fixed handles 0 and 1.
    EXPECT_EQ(vbuf_register(scaled_buffer.data(), scaled_width, scaled_height), scaled_handle);
    EXPECT_EQ(vbuf_register(cell_buffer.data(), 64, 48), cell_handle);
    paint_planar_memory(6);
    const std::vector<uint8_t> before(adapter.planar.begin(), adapter.planar.end());

    // y is a cell's bottom row, so it runs 47, 95, ... 479.
    for (int16_t y = 47; y < 480; y = int16_t(y + 48))
        for (int16_t x = 0; x < 640; x = int16_t(x + 64))
            scale_cell(cell_buffer.data(), scaled_buffer.data(), scaled_width, scaled_height, x,
                       y);
    // scale_cell's last selection is the scaled buffer, so the Page's mode_index is checked after
    // a release.
    vbuf_release();
    EXPECT_TRUE(std::vector<uint8_t>(adapter.planar.begin(), adapter.planar.end()) == before);
    EXPECT_EQ(graphics_state.mode_index, 36);
}

}  // namespace

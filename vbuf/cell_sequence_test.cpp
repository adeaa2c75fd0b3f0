#include <algorithm>
#include <vector>

#include "page_fixture.h"
#include "vbuf.h"

namespace {

using CellSequence = PageFixture;

// The scaling tool's treatment of each 64 x 48 cell of the Page: copy it out,
// blank it, rescale it into the scaled buffer and copy the scaled image's
// bottom-left window back in.
TEST_F(CellSequence, FactorOneHundredLeavesEveryCellAsItWas) {
    constexpr int16_t scaled_width = 64, scaled_height = 48;  // 100 x 16/25, 100 x 12/25
    std::vector<uint8_t> cell_buffer(64 * 48), scaled_buffer(scaled_width * scaled_height);
    vbuf_setup();
    EXPECT_EQ(vbuf_register(scaled_buffer.data(), scaled_width, scaled_height), 0);
    EXPECT_EQ(vbuf_register(cell_buffer.data(), 64, 48), 1);
    paint_planar_memory(6);
    const std::vector<uint8_t> before(adapter.planar.begin(), adapter.planar.end());

    for (int16_t y = 47; y < 480; y = int16_t(y + 48)) {
        for (int16_t x = 0; x < 640; x = int16_t(x + 64)) {
            vbuf_select(1);
            vbuf_from_page(x, int16_t(x + 63), int16_t(y - 47), y, 0, 47);
            vbuf_release();
            gfx_select_color(0);
            gfx_fill_box(x, int16_t(x + 63), int16_t(y - 47), y);
            vbuf_select(0);
            gfx_clear_page();
            vbuf_rescale(cell_buffer.data(), scaled_buffer.data(), 64, 48, scaled_width,
                         scaled_height);
            vbuf_to_page(0, std::min<int16_t>(scaled_width - 1, 63),
                         std::max<int16_t>(scaled_height - 48, 0), scaled_height - 1, x, y);
        }
    }
    vbuf_release();
    EXPECT_TRUE(std::vector<uint8_t>(adapter.planar.begin(), adapter.planar.end()) == before);
    EXPECT_EQ(graphics_state.mode_index, 36);
}

}  // namespace

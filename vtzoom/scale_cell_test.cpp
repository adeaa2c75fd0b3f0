#include <gtest/gtest.h>

#include <vector>

#include "graphics/gfx.h"
#include "pc/adapter.h"
#include "testing/page_pixels.h"
#include "testing/world_test.h"
#include "vbuf/vbuf.h"
#include "vtzoom/render_scale.h"
#include "vtzoom/zoom_buffers.h"
#include "vtzoom/zoom_state.h"

namespace {

class ScaleCell : public WorldTest {
   protected:
    void TearDown() override {
        free_zoom_buffers();
        zoom = ZoomState{};
        WorldTest::TearDown();
    }
};

TEST_F(ScaleCell, FactorOneHundredLeavesEveryCellAsItWas) {
    zoom.scale_factor = 100;
    ASSERT_TRUE(allocate_zoom_buffers());
    gfx_enter_mode(18);
    register_zoom_buffers();
    paint_planar_memory(6);
    const std::vector<uint8_t> before(display_memory.planar.begin(), display_memory.planar.end());

    const CellScaling scaling = cell_scaling();
    gfx_select_color(0);
    for (Pen pen = first_cell(0, cell_height - 1); pen.y < 480; advance(pen))
        scale_cell(pen, scaling);
    vbuf_release();
    EXPECT_TRUE(std::vector<uint8_t>(display_memory.planar.begin(), display_memory.planar.end()) ==
                before);
    EXPECT_EQ(graphics_state.geometry.mode_index, 36);
}

}  // namespace

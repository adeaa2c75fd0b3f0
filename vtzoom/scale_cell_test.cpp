/*
 * Sends each cell of a painted page through scale_cell at factor 100 and expects display memory
 * back unchanged, which is what lets render_scale_pass skip its cells when keeps_every_pixel is
 * set.
 */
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
    // The buffers go first: their pointers live in zoom, and resetting it would lose them.
    void TearDown() override {
        free_zoom_buffers();
        zoom = ZoomState{};
        WorldTest::TearDown();
    }
};

// Which is why the pass scales no cell at 100 % (and at 101 %, whose
// scaled cell is as large); the sizes around them move some pixels.
TEST_F(ScaleCell, FactorOneHundredLeavesEveryCellAsItWas) {
    EXPECT_TRUE(cell_scaling_to(scaled_cell(101)).keeps_every_pixel);
    // Sizes are cut to whole pixels, so 101 still gives 64 x 48 while 102 gives 65 x 48 and 99
    // gives 63 x 47.
    for (int factor : {99, 102, 150, 50})
        EXPECT_FALSE(cell_scaling_to(scaled_cell(factor)).keeps_every_pixel) << factor;
    zoom.scale_factor = 100;
    ASSERT_TRUE(allocate_zoom_buffers());
    gfx_enter_mode(18);
    register_zoom_buffers();
    paint_planar_memory(6);
    const std::vector<uint8_t> before(display_memory.planar.begin(), display_memory.planar.end());

    const CellScaling scaling = cell_scaling();
    EXPECT_TRUE(scaling.keeps_every_pixel);
    // scale_cell clears with the current colour, so it must be 0 here.
    gfx_select_color(0);
    for (Pen pen = first_cell(0, cell_height - 1); pen.y < 480; advance(pen))
        scale_cell(pen, scaling);
    vbuf_release();
    EXPECT_TRUE(std::vector<uint8_t>(display_memory.planar.begin(), display_memory.planar.end()) ==
                before);
    EXPECT_EQ(graphics_state.geometry.mode_index, 36);
}

}  // namespace

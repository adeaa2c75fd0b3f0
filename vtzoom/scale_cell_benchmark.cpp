// How long the scaling tool's whole sequence for one glyph cell takes at its
// factors: copy out, clear, rescale, copy back.

#include <benchmark/benchmark.h>

#include "graphics/gfx.h"
#include "runtime/tool_reset.h"
#include "vtzoom/render_scale.h"
#include "vtzoom/zoom_buffers.h"
#include "vtzoom/zoom_state.h"

namespace {

// One cell per iteration, walking the cells of the Page in the tool's order.
void BM_ScaleCell(benchmark::State& state) {
    reset_shared_libraries();
    zoom = ZoomState{};
    zoom.scale_factor = static_cast<int16_t>(state.range(0));
    if (!allocate_zoom_buffers()) {
        state.SkipWithError("no buffers for this factor");
        return;
    }
    gfx_enter_mode(18);
    register_zoom_buffers();
    const CellScaling scaling = cell_scaling();
    gfx_select_color(0);
    Pen pen = first_cell(0, cell_height - 1);
    for (auto _ : state) {
        scale_cell(pen, scaling);
        advance(pen);
        if (pen.y > 479) pen = first_cell(0, cell_height - 1);
    }
    free_zoom_buffers();
    state.SetItemsProcessed(int64_t(state.iterations()));
}

BENCHMARK(BM_ScaleCell)->Arg(33)->Arg(50)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Arg(1000);

}  // namespace

/*
 * Calls each library's own reset in turn, the simulated PC's last.
 */
#include "tool_reset.h"

#include "font_state.h"
#include "graphics_state.h"
#include "machine.h"
#include "runtime_output.h"

void reset_shared_libraries() {
    output_discard();
    font_reset_state();
    gfx_reset_state();
    pc_reset();
}

/*
 * Ends a run's outward effects first, the output file and the presenters, and then clears the
 * libraries' state, which the presenters might otherwise still show.
 */
#include "runtime/tool_reset.h"

#include "display/display.h"
#include "fontlib/font_state.h"
#include "graphics/graphics_state.h"
#include "pc/machine.h"
#include "runtime/output_file.h"
#include "vbuf/buffer_table.h"

void end_shared_libraries() {
    output_discard();
    display_stop();
}

void reset_shared_libraries() {
    end_shared_libraries();
    font_reset_state();
    vbuf_reset_table();
    gfx_reset_state();
    pc_reset();
}

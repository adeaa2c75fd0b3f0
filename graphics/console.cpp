// Tidying the text screen after a tool has switched back to its text mode.

#include "graphics/gfx.h"
#include "pc/bios.h"
#include "pc/dos.h"

int16_t gfx_restore_console() {
    if (graphics_state.geometry.bits_per_pixel != 0) return 0;
    // The PC's console driver clears its screen; the user's terminal is left
    // alone.
    dos_write_string("\x1b[2J$");
    uint8_t row, column;
    bios_read_cursor(graphics_state.visual_page, &row, &column);
    if (row != 0 || column != 0) gfx_clear_page();
    return 0;
}

// Tidying the text screen after a tool has switched back to its text mode.

#include <unistd.h>

#include "graphics/gfx.h"
#include "pc/bios.h"
#include "pc/dos.h"

int16_t gfx_restore_console() {
    if (graphics_state.bits_per_pixel != 0) return 0;
    // The clear-screen sequence is for a console; in a pipe or a file it is
    // only noise.
    if (isatty(STDOUT_FILENO)) dos_write_string("\x1b[2J$");
    uint8_t row, column;
    bios_read_cursor(graphics_state.visual_page, &row, &column);
    if (row != 0 || column != 0) gfx_clear_page();
    return 0;
}

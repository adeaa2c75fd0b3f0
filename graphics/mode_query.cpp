#include "graphics/gfx.h"
#include "pc/adapter.h"
#include "pc/bios.h"

int16_t gfx_query_mode() {
    int16_t mode = bios_get_video_mode() & 0x7F;
    if (mode != 19) return mode;  // above 19 no extended mode is known
    // Memory mode 06h: mode 19 unchained into planes, one of modes 20 to 23.
    if (vga_read_sequencer(4) != 0x06) return 19;
    int16_t unchained = vga_read_crt(0x06) == 0x0D ? 22 : 20;  // 480-line timing
    if (!(vga_read_crt(0x09) & 1)) ++unchained;                // rows not doubled
    return unchained;
}

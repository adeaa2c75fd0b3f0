#pragma once
// Waiting on the input status register before palette and view writes.

#include "graphics/graphics_state.h"
#include "pc/adapter.h"

// While retrace_wait is set, busy-waits until vertical retrace is in progress
// (in_retrace) or until it is not.
inline void await_retrace(bool in_retrace) {
    if (!graphics_state.retrace_wait) return;
    while (vga_in_retrace() != in_retrace) {
    }
}

/*
 * Holds the library's state; a reset frees the blocks before overwriting their pointers.
 */
#include "fontlib/font_state.h"

#include "pc/dos.h"

FontState font_state;

void font_reset_state() {
    for (const FontSlot& slot : font_state.slots)
        if (slot.slot_block.bytes) dos_free(slot.slot_block.bytes);
    font_state = FontState{};
}

/*
 * Holds the state of the simulated display adapter and its memory, and the register calls that
 * change or read it. Writes keep just the bits a register has, and reads of registers that are not
 * modelled give 0. Text memory goes through vga_text_memory, which first writes the blanks a mode
 * set still owes, so display_memory.text should not be read directly while text_blank_owed is set.
 */
#include "pc/adapter.h"

#include "pc/machine.h"
#include "pc/screen.h"

DisplayAdapter adapter;
DisplayMemory display_memory;
bool planar_memory_untouched = true;
bool planar_clear_owed = false;
bool text_blank_owed = false;

namespace {

// The 32 KiB window at B000h ends exactly where B800h begins, so one comparison picks the base. A
// segment below B000h also gets the mono base, and vga_window_offset then reports it as outside.
uint16_t text_base(uint16_t segment) {
    return segment >= colour_text_segment ? colour_text_segment : mono_text_segment;
}

}  // namespace

// Blank cells: a space on attribute 07h.
std::array<uint8_t, text_memory_bytes>& vga_text_memory() {
    if (text_blank_owed) {
        for (uint32_t i = 0; i < text_memory_bytes; i += 2) {
            display_memory.text[i] = 0x20;
            display_memory.text[i + 1] = 0x07;
        }
        text_blank_owed = false;
    }
    return display_memory.text;
}

// For a segment outside the window this points just past the end, so check vga_text_bytes_left
// before writing. B900h lies 4096 bytes in and leaves 28672.
uint8_t* vga_text_cells(uint16_t segment) {
    pc_note_busy();
    return vga_text_memory().data() +
           vga_window_offset(segment, text_base(segment), text_memory_bytes);
}

uint32_t vga_text_bytes_left(uint16_t segment) {
    return text_memory_bytes - vga_window_offset(segment, text_base(segment), text_memory_bytes);
}

void vga_load_dac(uint8_t start, const uint8_t* rgb, int count) {
    ++pc_counters.dac_loads;
    // Loading stops at entry 255 instead of wrapping: start 250 with count 10 sets six entries.
    for (int i = 0; i < count && start + i < 256; ++i) {
        adapter.dac[start + i] = {static_cast<uint8_t>(rgb[3 * i] & 63),
                                  static_cast<uint8_t>(rgb[3 * i + 1] & 63),
                                  static_cast<uint8_t>(rgb[3 * i + 2] & 63)};
    }
}

void vga_set_attribute_palette(uint8_t index, uint8_t value) {
    adapter.attribute_palette[index & 15] = value & 63;
}

void vga_attribute_display_on() {}

void vga_set_panning(uint8_t pixels) { adapter.panning = pixels & 7; }

void vga_set_display_start(uint16_t address) { adapter.display_start = address; }

void vga_set_offset(uint8_t words) { adapter.crt_offset = words; }

uint8_t vga_read_sequencer(uint8_t index) { return index == 4 ? adapter.sequencer_memory_mode : 0; }

uint8_t vga_read_crt(uint8_t index) {
    switch (index) {
        case 0x06: return adapter.crt_vertical_total;
        case 0x09: return adapter.crt_max_scan_line;
        // The start address is split over two registers: 1234h reads as 12h here and 34h from 0Dh.
        case 0x0C: return static_cast<uint8_t>(adapter.display_start >> 8);
        case 0x0D: return static_cast<uint8_t>(adapter.display_start);
        case 0x13: return adapter.crt_offset;
        default: return 0;
    }
}

bool vga_in_retrace() {
    // Flipping on each read lets await_retrace finish after two reads at most, whichever state it
    // waits for.
    adapter.retrace = !adapter.retrace;
    return adapter.retrace;
}

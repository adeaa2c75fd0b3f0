#pragma once
// The display adapter of the simulated PC: what a VGA keeps between calls.

#include <array>
#include <cstdint>

#include "pc/screen.h"

// The kinds of display the model can be; the graphics library tells them
// apart only through the BIOS display-combination and EGA services.
enum class DisplayKind { vga_colour, vga_mono, mcga, ega, none };

// A DAC intensity of 0..63 on the 8-bit scale of an image, rounded:
// 21 -> 85, 42 -> 170, 63 -> 255.
inline uint8_t dac_eight_bit(uint8_t six_bit) {
    return static_cast<uint8_t>((six_bit * 255 + 31) / 63);
}

struct DacEntry {
    uint8_t red = 0, green = 0, blue = 0;  // 0..63 each, as the DAC takes them
};

// One plane of display memory is a 64 KiB window starting at segment A000h.
inline constexpr uint32_t plane_bytes = 65536;
inline constexpr uint16_t planar_segment = 0xA000;
inline constexpr uint16_t colour_text_segment = 0xB800;
inline constexpr uint16_t mono_text_segment = 0xB000;
inline constexpr uint32_t text_memory_bytes = 32768;

// Display memory, apart from the adapter's registers: all zero at program
// start without a byte of it written, so that a run touches only the memory
// it draws on.
struct DisplayMemory {
    // Planar memory held as two colour indices (0..15) a byte, half the
    // memory (and the page faults) of one a pixel: pixel p, the pixel of bit
    // 7 - j of plane byte o with p = o * 8 + j, is the low nibble of
    // planar[p / 2] when p is even and the high nibble when it is odd. Any
    // line width therefore reinterprets the same memory exactly as the four
    // planes would.
    std::array<uint8_t, plane_bytes * 4> planar{};
    // Text memory: character, attribute pairs from B800h (B000h in mode 7).
    std::array<uint8_t, text_memory_bytes> text{};
};

extern DisplayMemory display_memory;

// Planar memory is as the program found it, all zero: no graphics mode has
// been set in the process (text modes leave it alone), so the first need not
// clear it. Apart from the memory, so that the memory
// stays all zero and costs nothing until it is written.
extern bool planar_memory_untouched;
// A text mode was set since the last graphics mode and its clear of planar
// memory put off: no text mode shows or reads that memory, so the clear is
// made when a graphics mode is next set, and a run that ends in a text mode
// never pays it.
extern bool planar_clear_owed;

struct DisplayAdapter {
    DisplayKind kind = DisplayKind::vga_colour;

    std::array<DacEntry, 256> dac{};
    std::array<uint8_t, 16> attribute_palette{};
    bool blinking = true;  // attribute bit 7 blinks instead of brightening

    uint16_t display_start = 0;            // CRT 0Ch/0Dh, in bytes of a plane
    uint8_t panning = 0;                   // attribute 13h, pixels shifted left
    uint8_t crt_offset = 40;               // CRT 13h, line width in 16-bit words
    uint8_t sequencer_memory_mode = 0x02;  // sequencer 4
    uint8_t crt_vertical_total = 0xBF;     // CRT 06h, low 8 bits
    uint8_t crt_max_scan_line = 0x4F;      // CRT 09h
    bool retrace = false;                  // input status bit 3, toggles per read
};

extern DisplayAdapter adapter;

// Byte offset of a segment from the base of its window, or the window size
// when it lies outside, so that callers find no room left there.
inline uint32_t vga_window_offset(uint16_t segment, uint16_t base, uint32_t size) {
    if (segment < base) return size;
    uint32_t offset = static_cast<uint32_t>(segment - base) * 16;
    return offset < size ? offset : size;
}

// Pixels of planar memory, counted from the start of the A000h window.
inline constexpr uint32_t plane_pixels = plane_bytes * 8;

// Pixel p of planar memory, and setting it: for tests and snapshots, which
// look at one pixel at a time.
inline uint8_t planar_pixel(uint32_t p) {
    return static_cast<uint8_t>(display_memory.planar[p / 2] >> (p % 2 * 4) & 0x0F);
}
inline void set_planar_pixel(uint32_t p, uint8_t colour) {
    uint8_t& pair = display_memory.planar[p / 2];
    const unsigned shift = p % 2 * 4;
    pair = static_cast<uint8_t>((pair & ~(0x0Fu << shift)) | (colour & 0x0Fu) << shift);
}

// The byte of planar memory whose low nibble is the first pixel of a segment
// inside the A000h window (a segment starts 128 pixels from the last, so on
// a whole byte), and the number of pixels left in the window from there.
// They sit on every row's path, so they are kept inline. Whoever asks for
// display memory draws on it or reads it back: a watching window follows
// that as the display would.
inline uint8_t* vga_planar_pixels(uint16_t segment) {
    pc_note_busy();
    return display_memory.planar.data() +
           vga_window_offset(segment, planar_segment, plane_bytes) * 4;
}
inline uint32_t vga_planar_pixels_left(uint16_t segment) {
    return (plane_bytes - vga_window_offset(segment, planar_segment, plane_bytes)) * 8;
}

// A mode set blanked text memory and the blanks are not written yet: they
// are written when text memory is first asked for, so that a run that never
// writes or shows text (the tools start in mode 3 and draw in mode 18)
// touches none of its 32 KiB.
extern bool text_blank_owed;

// All of text memory, the blanks owed written first.
std::array<uint8_t, text_memory_bytes>& vga_text_memory();

// Text cells from the start of a segment inside text memory, and bytes left.
uint8_t* vga_text_cells(uint16_t segment);
uint32_t vga_text_bytes_left(uint16_t segment);

// Colour DAC: count entries from start, three bytes (red, green, blue) each.
void vga_load_dac(uint8_t start, const uint8_t* rgb, int count);
void vga_set_attribute_palette(uint8_t index, uint8_t value);
// Writing 20h to the attribute controller turns the display back on.
void vga_attribute_display_on();
void vga_set_panning(uint8_t pixels);
void vga_set_display_start(uint16_t address);
void vga_set_offset(uint8_t words);
uint8_t vga_read_sequencer(uint8_t index);
uint8_t vga_read_crt(uint8_t index);
// Input status register bit 3: set during vertical retrace.
bool vga_in_retrace();

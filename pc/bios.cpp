#include "pc/bios.h"

#include <algorithm>
#include <array>

#include "pc/adapter.h"
#include "pc/screen.h"

namespace {

std::array<uint8_t, 256> bios_data{};
bool bios_on = false;  // the data area has been filled in

uint8_t& bda(uint16_t address) { return bios_data[static_cast<uint8_t>(address - 0x400)]; }

bool is_graphics_mode(uint8_t mode) { return mode >= 4 && mode != 7; }

// A mode the BIOS does not know: an 80 x 25 colour text layout on a screen
// the model draws nothing for.
constexpr BiosMode unknown_mode = {0, 80, 25, 4096, 40, ScreenKind::none, 0, 0};

// clang-format off
constexpr BiosMode bios_modes[] = {
    // mode columns rows  page  offset  screen              width  height
    //                   bytes   words
    {   0,     40,  25,  2048,   20,    ScreenKind::text,      0,     0},
    {   1,     40,  25,  2048,   20,    ScreenKind::text,      0,     0},
    {   2,     80,  25,  4096,   40,    ScreenKind::text,      0,     0},
    {   3,     80,  25,  4096,   40,    ScreenKind::text,      0,     0},
    {   7,     80,  25,  4096,   40,    ScreenKind::text,      0,     0},
    {  13,     40,  25,  8192,   20,    ScreenKind::planar,  320,   200},
    {  14,     80,  25, 16384,   40,    ScreenKind::planar,  640,   200},
    {  15,     80,  25, 32768,   40,    ScreenKind::planar,  640,   350},
    {  16,     80,  25, 32768,   40,    ScreenKind::planar,  640,   350},
    {  17,     80,  30, 38400,   40,    ScreenKind::planar,  640,   480},
    {  18,     80,  30, 38400,   40,    ScreenKind::planar,  640,   480},
    {  19,     40,  25, 64000,   40,    ScreenKind::none,      0,     0},
};
// clang-format on

// The power-on palette of the 16-colour modes: attribute registers pick
// entries of the EGA-compatible 64-colour DAC table.
void load_default_palette() {
    static constexpr std::array<uint8_t, 16> attributes = {0,  1,  2,  3,  4,  5,  20, 7,
                                                           56, 57, 58, 59, 60, 61, 62, 63};
    std::array<uint8_t, 64 * 3> rgb{};
    for (int i = 0; i < 64; ++i) {
        // Bits 0..2 add two thirds of blue, green, red; bits 3..5 one third.
        rgb[3 * i] = static_cast<uint8_t>((i & 4 ? 42 : 0) + (i & 32 ? 21 : 0));
        rgb[3 * i + 1] = static_cast<uint8_t>((i & 2 ? 42 : 0) + (i & 16 ? 21 : 0));
        rgb[3 * i + 2] = static_cast<uint8_t>((i & 1 ? 42 : 0) + (i & 8 ? 21 : 0));
    }
    vga_load_dac(0, rgb.data(), 64);
    for (uint8_t i = 0; i < 16; ++i) vga_set_attribute_palette(i, attributes[i]);
}

// The BIOS comes up at its first use as at power-on: its data area filled
// in for the adapter and text mode set.
void bios_power_on() {
    if (bios_on) return;
    bios_reset_data_area(adapter.kind);
    bios_set_video_mode(adapter.kind == DisplayKind::vga_mono ? 7 : 3);
}

}  // namespace

const BiosMode& bios_mode_row(uint8_t mode) {
    for (const BiosMode& row : bios_modes)
        if (row.mode == mode) return row;
    return unknown_mode;
}

uint8_t bda_read8(uint16_t address) { return bda(address); }

uint16_t bda_read16(uint16_t address) {
    return static_cast<uint16_t>(bda(address) | bda(static_cast<uint16_t>(address + 1)) << 8);
}

void bda_write8(uint16_t address, uint8_t value) { bda(address) = value; }

void bda_write16(uint16_t address, uint16_t value) {
    bda(address) = static_cast<uint8_t>(value);
    bda(static_cast<uint16_t>(address + 1)) = static_cast<uint8_t>(value >> 8);
}

void bios_set_video_mode(uint8_t mode) {
    bios_power_on();
    uint8_t number = mode & 0x7F;
    if (is_graphics_mode(bda_read8(bda_video_mode) & 0x7F)) pc_show_screen(ScreenEvent::mode_leave);

    const BiosMode& row = bios_mode_row(number);
    const bool clears = !(mode & 0x80);
    if (is_graphics_mode(number)) {
        // Memory the program has not yet written is zero already: a run that
        // never draws never touches it.
        if ((clears || planar_clear_owed) && !planar_memory_untouched)
            std::fill(display_memory.planar.begin(), display_memory.planar.end(), uint8_t{0});
        planar_clear_owed = false;
        planar_memory_untouched = false;
    } else if (clears) {
        // A text mode neither draws on planar memory nor reads it: memory
        // still untouched stays so, and the first graphics mode skips its
        // clear (a tool's start in mode 3 cost the clear of all 512 KiB).
        planar_clear_owed = true;
    }
    if (clears) text_blank_owed = true;
    bda_write8(bda_video_mode, mode);
    bda_write8(bda_text_columns, row.columns);
    bda_write16(bda_page_size, row.page_bytes);
    bda_write16(bda_page_start, 0);
    for (uint16_t page = 0; page < 8; ++page)
        bda_write16(static_cast<uint16_t>(bda_cursors + 2 * page), 0);
    bda_write8(bda_active_page, 0);
    bda_write16(bda_crt_port, number == 7 ? 0x3B4 : 0x3D4);
    bda_write8(bda_text_rows_less_one, static_cast<uint8_t>(row.rows - 1));
    bda_write16(bda_char_height, 16);

    adapter.display_start = 0;
    adapter.panning = 0;
    adapter.crt_offset = row.offset_words;
    adapter.blinking = true;
    // Mode 19 is chained (memory mode 0Eh); the planar and text modes are not.
    adapter.sequencer_memory_mode = number == 19 ? 0x0E : (is_graphics_mode(number) ? 0x06 : 0x02);
    adapter.crt_vertical_total = (number == 17 || number == 18) ? 0x0B : 0xBF;
    adapter.crt_max_scan_line = number == 19 ? 0x41 : (is_graphics_mode(number) ? 0x40 : 0x4F);
    load_default_palette();
    pc_show_screen(ScreenEvent::mode_set);
}

uint8_t bios_get_video_mode() {
    bios_power_on();
    return bda_read8(bda_video_mode);
}

uint8_t bios_read_display_combination(uint8_t* active_code) {
    bios_power_on();
    switch (adapter.kind) {
        case DisplayKind::vga_colour: *active_code = 0x08; return 0x1A;
        case DisplayKind::vga_mono: *active_code = 0x07; return 0x1A;
        case DisplayKind::mcga: *active_code = 0x0C; return 0x1A;
        case DisplayKind::ega:
        case DisplayKind::none: return 0x00;  // service not supported
    }
    return 0x00;
}

void bios_read_ega_config(uint8_t* bl, uint8_t* cl) {
    bios_power_on();
    // VGA and EGA answer as an EGA with 256 KB (code 3) on an enhanced colour
    // display (switches 9); a monochrome VGA as one on a monochrome display.
    switch (adapter.kind) {
        case DisplayKind::vga_colour:
        case DisplayKind::ega:
            *bl = 3;
            *cl = 9;
            break;
        case DisplayKind::vga_mono:
            *bl = 3;
            *cl = 0x0B;
            break;
        case DisplayKind::mcga:
        case DisplayKind::none: break;  // no EGA: bl unchanged
    }
}

void bios_bright_backgrounds() {
    bios_power_on();
    adapter.blinking = false;
}

void bios_clear_text_page(uint8_t attribute) {
    bios_power_on();
    const uint8_t mode = bda_read8(bda_video_mode) & 0x7F;
    if (bios_mode_row(mode).screen != ScreenKind::text) return;
    // Blanks on 07h are owed on all of text memory already: nothing to write.
    if (text_blank_owed && attribute == 0x07) return;
    const uint16_t base = mode == 7 ? mono_text_segment : colour_text_segment;
    const auto segment = static_cast<uint16_t>(base + bda_read16(bda_page_start) / 16);
    const uint32_t cells =
        uint32_t{bda_read8(bda_text_columns)} * (uint32_t{bda_read8(bda_text_rows_less_one)} + 1);
    const uint32_t bytes = std::min(cells * 2, vga_text_bytes_left(segment));
    uint8_t* cell = vga_text_cells(segment);
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
        cell[i] = 0x20;
        cell[i + 1] = attribute;
    }
}

void bios_set_cursor(uint8_t page, uint8_t row, uint8_t column) {
    bios_power_on();
    bda_write16(static_cast<uint16_t>(bda_cursors + 2 * (page & 7)),
                static_cast<uint16_t>(row << 8 | column));
}

void bios_read_cursor(uint8_t page, uint8_t* row, uint8_t* column) {
    bios_power_on();
    uint16_t word = bda_read16(static_cast<uint16_t>(bda_cursors + 2 * (page & 7)));
    *row = static_cast<uint8_t>(word >> 8);
    *column = static_cast<uint8_t>(word);
}

const uint8_t* bios_graphics_font() { return rom_font_8x16; }

void bios_reset_data_area(DisplayKind kind) {
    bios_on = true;
    bios_data.fill(0);
    // Equipment word: 80-column colour display (bits 4-5 = 10b), or
    // 80-column monochrome (11b).
    bool mono = kind == DisplayKind::vga_mono;
    bda_write16(bda_equipment, mono ? 0x0030 : 0x0020);
    // EGA information: bit 3 clear (the EGA is the active adapter) where one
    // exists, bit 1 for a monochrome display; set bit 3 where there is none.
    uint8_t ega_info = 0x60;
    if (kind == DisplayKind::mcga || kind == DisplayKind::none) ega_info |= 0x08;
    if (mono) ega_info |= 0x02;
    bda_write8(bda_ega_info, ega_info);
}

#pragma once
// BIOS video services and the BIOS data area of the simulated PC.

#include <cstdint>

#include "pc/adapter.h"

// Addresses in the BIOS data area (segment 0, offsets 0400h..04FFh).
inline constexpr uint16_t bda_equipment = 0x410;           // word
inline constexpr uint16_t bda_video_mode = 0x449;          // byte, as last set
inline constexpr uint16_t bda_text_columns = 0x44A;        // byte (word on the PC)
inline constexpr uint16_t bda_page_size = 0x44C;           // word
inline constexpr uint16_t bda_page_start = 0x44E;          // word
inline constexpr uint16_t bda_cursors = 0x450;             // 8 words: column low, row high
inline constexpr uint16_t bda_active_page = 0x462;         // byte
inline constexpr uint16_t bda_crt_port = 0x463;            // word
inline constexpr uint16_t bda_text_rows_less_one = 0x484;  // byte
inline constexpr uint16_t bda_char_height = 0x485;         // word
inline constexpr uint16_t bda_ega_info = 0x487;            // byte

// What the BIOS sets up for each mode it knows (text columns and rows, the
// size of one page, the line width in words) and what the display shows in it: text cells, or a
// planar picture of the given size. The model draws nothing for the CGA and 256-colour modes.
enum class ScreenKind : uint8_t { text, planar, none };
struct BiosMode {
    uint8_t mode;
    uint8_t columns, rows;
    uint16_t page_bytes;
    uint8_t offset_words;
    ScreenKind screen;
    uint16_t screen_width, screen_height;  // pixels of a planar screen
};
// The row of a mode number (bit 7 clear); modes the BIOS doesn't know share
// one row of an 80 x 25 colour text layout that shows nothing.
const BiosMode& bios_mode_row(uint8_t mode);

uint8_t bda_read8(uint16_t address);
uint16_t bda_read16(uint16_t address);
void bda_write8(uint16_t address, uint8_t value);
void bda_write16(uint16_t address, uint16_t value);

// Service 00h. Bit 7 of mode keeps display memory; otherwise it is cleared
// (pixels 0, text cells blank on attribute 07h). Leaving a graphics mode
// first shows the screen to the presenters.
void bios_set_video_mode(uint8_t mode);
// Service 0Fh: AL, the mode byte as last set (bit 7 included).
uint8_t bios_get_video_mode();
// Service 1A00h: returns AL (1Ah when supported) and the active display code.
uint8_t bios_read_display_combination(uint8_t* active_code);
// Service 12h, BL = 10h: bl comes back unchanged when there is no EGA, else
// the memory size code, with the switch settings in cl.
void bios_read_ega_config(uint8_t* bl, uint8_t* cl);
// Service 1003h, BL = 0: attribute bit 7 selects intensity.
void bios_bright_backgrounds();
// Service 06h with AL = 0 over the whole screen: every cell of the active
// page blank on the attribute. Text modes only.
void bios_clear_text_page(uint8_t attribute);
// Services 02h and 03h.
void bios_set_cursor(uint8_t page, uint8_t row, uint8_t column);
void bios_read_cursor(uint8_t page, uint8_t* row, uint8_t* column);
// Interrupt vector 43h: 256 characters of bios_char_height() bytes each.
const uint8_t* bios_graphics_font();

// Power-on contents of the data area for a kind of display.
void bios_reset_data_area(DisplayKind kind);

// The 8 x 16 character patterns of the model's adapter.
extern const uint8_t rom_font_8x16[256 * 16];

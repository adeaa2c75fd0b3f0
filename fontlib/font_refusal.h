#pragma once
// Why font_open_file refused the last file it was given, in words for the
// user: the loader records which of its checks failed, a caller says it.

#include <cstdint>
#include <string>

enum class FontRefusal : uint8_t {
    none,
    not_opened,       // the file could not be opened: error_number
    read_failed,      // a read failed: error_number
    no_header,        // fewer than 2 bytes: file_bytes
    empty_slot,       // the header gives every slot 0 bytes: row_bytes, slot_rows
    no_free_slots,    // no run of free font slots: slots_needed
    no_memory,        // the blocks could not be allocated: needed_bytes
    too_short,        // the blocks the header promises are not all there
    too_wide,         // a glyph wider than the format allows: code, width
    image_too_large,  // a glyph's image larger than its slot: code, width, height
};

struct FontRefusalDetail {
    FontRefusal kind = FontRefusal::none;
    int error_number = 0;
    uint32_t file_bytes = 0;    // what the file held, as far as it was read
    uint32_t needed_bytes = 0;  // what the header needs
    uint16_t glyphs = 0;        // 96 or 256
    uint8_t row_bytes = 0;
    uint8_t slot_rows = 0;
    uint16_t slot_bytes = 0;
    int slots_needed = 0;
    uint8_t code = 0;  // the glyph refused
    uint8_t width = 0;
    uint8_t height = 0;
};

// Widths above this don't fit the 8-bit stride arithmetic of the format.
inline constexpr uint8_t widest_glyph = 248;

// The reason of the last refused load ("2,497 bytes, but its header needs
// 2,498 for 96 glyphs"); empty after a load that succeeded.
std::string font_refusal_text();

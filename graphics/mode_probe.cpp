#include "graphics/gfx.h"
#include "graphics/mode_bodies.h"
#include "pc/bios.h"
#include "pc/dos.h"

namespace {

// What the adapter is, in the terms the availability rules use.
struct AdapterClass {
    int display_code = 0;  // 5 VGA colour, 4 MCGA analog colour, ... 0 unknown
    int ega_class = 0;     // 0 none or inactive, 1 mono, 2 colour, 3 enhanced colour
    int ega_memory = 0;    // units of 64 KB
};

int display_code() {
    uint8_t active = 0;
    if (bios_read_display_combination(&active) != 0x1A) return 0;
    // clang-format off
    switch (active) {
        case 0x0B: return 1;  // MCGA, analog monochrome
        case 0x07: return 2;  // VGA, analog monochrome
        case 0x0A: return 3;  // MCGA, digital colour
        case 0x0C: return 4;  // MCGA, analog colour
        case 0x08: return 5;  // VGA, analog colour
        default: return 0;
    }
    // clang-format on
}

AdapterClass classify_adapter() {
    AdapterClass found;
    found.display_code = display_code();
    uint8_t bl = 0x10;  // comes back unchanged when there is no EGA
    uint8_t cl = 0;
    bios_read_ega_config(&bl, &cl);
    uint8_t info = bda_read8(bda_ega_info);
    if (bl == 0x10 || (info & 0x08)) return found;
    if (info & 0x02)
        found.ega_class = 1;
    else
        found.ega_class = (cl & 0x0F) == 9 ? 3 : 2;
    found.ega_memory = (bl & 3) + 1;
    return found;
}

// Whether the pages after the first fit, page_size bytes each, into the
// largest block of free memory DOS reports.
bool extra_pages_fit(unsigned pages, uint32_t page_size) {
    if (pages <= 1) return true;
    return (pages - 1) * page_size <= uint32_t{dos_largest_free_paragraphs()} * 16;
}

bool mono_display_in_equipment() { return (bda_read16(bda_equipment) & 0x30) == 0x30; }

bool mode_available(unsigned mode, unsigned pages) {
    // Mode 18 only needs the display combination.
    if (mode == 18) return pages <= 1 && display_code() == 5;

    AdapterClass adapter_class = classify_adapter();
    int code = adapter_class.display_code;
    int ega = adapter_class.ega_class;
    unsigned memory = static_cast<unsigned>(adapter_class.ega_memory);
    bool colour_text = code >= 3 || ega >= 2;
    // clang-format off
    switch (mode) {
        case 0: case 1: return pages <= 8 && colour_text;
        case 2: case 3: return pages <= 4 && colour_text;
        case 7:
            return (code == 1 || code == 2 || ega == 1 || mono_display_in_equipment()) &&
                   extra_pages_fit(pages, 4096);
        case 13: return ega >= 2 && pages <= 2 * memory;
        case 14: return ega >= 2 && pages <= memory;
        case 15: return ega == 1 && pages <= memory / 2;
        case 16: return ega == 3 && pages <= memory / 2;
        case 17: return pages <= 1 && (code == 2 || code == 4 || code == 5);
        case 19: return code >= 4 && extra_pages_fit(pages, 64000);
        case 20: return code == 5 && pages <= 4;
        case 21: return code == 5 && pages <= 2;
        case 22: return code == 5 && pages <= 3;
        case 23: return code == 5 && pages <= 1;
        default: return false;  // 4..6, 8..12, and the extended modes without an extension
    }
    // clang-format on
}

}  // namespace

int16_t gfx_probe_mode(int16_t mode, int16_t pages) {
    // Taken unsigned, so that negative values are refused as well.
    auto unsigned_mode = static_cast<uint16_t>(mode);
    auto unsigned_pages = static_cast<uint16_t>(pages);
    if (unsigned_mode > highest_mode || unsigned_pages > 64) return 0;
    return mode_available(unsigned_mode, unsigned_pages) ? 1 : 0;
}

/*
 * Turns the refusal recorded in font_state into one phrase for the user. The switch on its kind
 * decides which fields are read, so whoever records a refusal must fill in the fields that go with
 * its kind. The state is only read here, so asking twice gives the same text.
 */
#include "fontlib/font_refusal.h"

#include <cstdio>
#include <cstring>

#include "base/grouped.h"
#include "fontlib/font_state.h"

namespace {

// Only 1 takes the singular; 2498 gives "2,498 bytes".
std::string bytes(uint32_t number) { return grouped(number) + (number == 1 ? " byte" : " bytes"); }

// Arguments the format doesn't use stay 0 and are ignored; a text over 159 characters would be
// cut.
std::string printed(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

}  // namespace

std::string font_refusal_text() {
    const FontRefusalDetail& r = font_state.refusal;
    switch (r.kind) {
        case FontRefusal::none: return {};
        case FontRefusal::not_opened:
        // The number has to be saved when the call fails, as later calls can change errno.
        case FontRefusal::read_failed: return std::strerror(r.error_number);
        case FontRefusal::no_header:
            if (r.file_bytes == 0) return "empty, not even the 2-byte header of a font";
            return bytes(r.file_bytes) + ", too short for the 2-byte header of a font";
        case FontRefusal::empty_slot:
            return printed("its header gives every glyph an empty slot (%d bytes a row, %d rows)",
                           r.row_bytes, r.slot_rows);
        case FontRefusal::no_free_slots:
            return printed("no room: it needs %d free font slots in a row", r.slots_needed);
        case FontRefusal::no_memory:
            return "not enough memory for its " + bytes(r.needed_bytes) + " of glyphs";
        case FontRefusal::too_short:
            return bytes(r.file_bytes) + ", but its header needs " + grouped(r.needed_bytes) +
                   " for " + std::to_string(r.glyphs) + " glyphs";
        case FontRefusal::too_wide:
            return printed("glyph 0x%02X is %d pixels wide (at most %d)", r.code, r.width,
                           widest_glyph);
        case FontRefusal::image_too_large:
            return printed("glyph 0x%02X of %d x %d pixels does not fit its slot of %d bytes",
                           r.code, r.width, r.height, r.slot_bytes);
    }
    // Reached only if kind holds a value that is none of the enumerators.
    return {};
}

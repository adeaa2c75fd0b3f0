#include "graphics/mode_bodies.h"

#include "graphics/buffer_page.h"
#include "graphics/byte_rows.h"
#include "graphics/nibble_pixels.h"
#include "graphics/planar_draw.h"
#include "graphics/planar_page.h"
#include "graphics/planar_rows.h"
#include "graphics/planar_view.h"
#include "graphics/status_text.h"
#include "graphics/text_page.h"

// One row per family, indexed by ModeFamily.
const std::array<ModeBodies, family_count> family_bodies = {{
    // none
    {},
    // text: cells of character and attribute
    {
        .select_color = text_select_color,  // the attribute byte as given
        .fill_box = nullptr,                // no pixels to fill
        .clear_page = text_clear_page,      // blanks on attribute 07h
        .draw_line = nullptr,               // no pixels to draw
        .pixel_at = nullptr,                // no pixels to read
        .grab_mask = nullptr,
        .stamp_mask = nullptr,
        .print_rom = text_print_rom,  // characters into the cells
        .widen_page = nullptr,        // the text grid keeps its size
        .scroll_view = nullptr,
    },
    // planar: two colour indices a byte, rows bytes_per_line x 8 pixels apart
    {
        .select_color = planar_select_color,  // the index, through the colour masks
        .fill_box = planar_fill_box,          // clipped to the Page
        .clear_page = planar_clear_page,      // the active page to colour 0
        .draw_line = planar_draw_line,
        .pixel_at = pixel_at_rows<planar_page_row, NibblePixels>,
        .grab_mask = planar_grab_mask,    // current colour to 1 bits
        .stamp_mask = planar_stamp_mask,  // 1 bits in the colour
        .print_rom = stamped_print_rom,   // the character font on the text grid
        .widen_page = planar_widen_page,  // a wider Page in the same memory
        .scroll_view = planar_scroll_view,
    },
    // buffer: the caller's bytes, one per pixel, rows buffer_row_bytes apart
    {
        .select_color = buffer_select_color,  // any byte value
        .fill_box = fill_box_rows<buffer_row>,
        .clear_page = buffer_clear_page,  // every byte to 0
        .draw_line = draw_line_rows<buffer_row>,
        .pixel_at = pixel_at_rows<buffer_row>,
        .grab_mask = grab_mask_rows<buffer_row>,
        .stamp_mask = stamp_mask_rows<buffer_row>,
        .print_rom = stamped_print_rom,  // through the stamp, so onto the buffer
        .widen_page = nullptr,           // a buffer keeps its size
        .scroll_view = nullptr,          // and is never shown
    },
}};

namespace {
constexpr ModeFamily none = ModeFamily::none;
constexpr ModeFamily text = ModeFamily::text;
constexpr ModeFamily planar = ModeFamily::planar;
constexpr ModeFamily buffer = ModeFamily::buffer;
}  // namespace

// Modes 0-3 and 7 are text, 13-18 planar; slot 8 (no video mode of its own)
// serves a selected 8-bit virtual buffer. The rest have no bodies here.
// clang-format off
const std::array<ModeFamily, mode_slots> slot_families = {
    text,   text,   text,   text,   none,   none,   none,   text,    //  0.. 7
    buffer, none,   none,   none,   none,   planar, planar, planar,  //  8..15
    planar, planar, planar, none,   none,   none,   none,   none,    // 16..23
    none,   none,   none,   none,   none,   none,   none,   none,    // 24..31
    none,   none,   none,   none,   none,   none,                    // 32..37
};
// clang-format on
static_assert(slot_families.size() == 38);

#include "graphics/mode_bodies.h"

#include "graphics/buffer_page.h"
#include "graphics/planar.h"
#include "graphics/text_mode.h"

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
    // planar: one colour index per pixel, rows bytes_per_line x 8 apart
    {
        .select_color = planar_select_color,  // the index, through the colour masks
        .fill_box = planar_fill_box,          // clipped to the Page
        .clear_page = planar_clear_page,      // the active page to colour 0
        .draw_line = planar_draw_line,
        .pixel_at = planar_pixel_at,
        .grab_mask = planar_grab_mask,    // current colour to 1 bits
        .stamp_mask = planar_stamp_mask,  // 1 bits in the current colour
        .print_rom = planar_print_rom,    // the character font on the text grid
        .widen_page = planar_widen_page,  // a wider Page in the same memory
        .scroll_view = planar_scroll_view,
    },
    // buffer: the caller's bytes, drawn on only by the copies of vbuf
    {
        .select_color = nullptr,
        .fill_box = nullptr,
        .clear_page = buffer_clear_page,  // every byte to 0
        .draw_line = nullptr,
        .pixel_at = nullptr,
        .grab_mask = nullptr,
        .stamp_mask = nullptr,
        .print_rom = nullptr,
        .widen_page = nullptr,
        .scroll_view = nullptr,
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

#include "graphics/mode_bodies.h"

#include "graphics/planar.h"
#include "graphics/text_mode.h"

const ModeBodies text_bodies = {
    .select_color = text_select_color,
    .fill_box = nullptr,
    .clear_page = text_clear_page,
    .draw_line = nullptr,
    .pixel_at = nullptr,
    .grab_mask = nullptr,
    .stamp_mask = nullptr,
    .print_rom = text_print_rom,
    .widen_page = nullptr,
    .scroll_view = nullptr,
};

const ModeBodies planar_bodies = {
    .select_color = planar_select_color,
    .fill_box = planar_fill_box,
    .clear_page = planar_clear_page,
    .draw_line = planar_draw_line,
    .pixel_at = planar_pixel_at,
    .grab_mask = planar_grab_mask,
    .stamp_mask = planar_stamp_mask,
    .print_rom = planar_print_rom,
    .widen_page = planar_widen_page,
    .scroll_view = planar_scroll_view,
};

namespace {
constexpr const ModeBodies* text = &text_bodies;
constexpr const ModeBodies* planar = &planar_bodies;
constexpr const ModeBodies* buffer = &buffer_bodies;
}  // namespace

// Modes 0-3 and 7 are text, 13-18 planar; slot 8 (no video mode of its own)
// serves a selected 8-bit virtual buffer. The rest have no bodies here.
const std::array<const ModeBodies*, mode_count> mode_bodies = {
    text,    text,    text,    text,    nullptr, nullptr, nullptr, text,    //  0.. 7
    buffer,  nullptr, nullptr, nullptr, nullptr, planar,  planar,  planar,  //  8..15
    planar,  planar,  planar,  nullptr, nullptr, nullptr, nullptr, nullptr, // 16..23
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, // 24..31
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,                   // 32..37
};
static_assert(mode_bodies.size() == 38);

#pragma once
// The drawing bodies of each family of modes, chosen by mode_index.

#include <array>
#include <cstdint>

#include "graphics/graphics_state.h"

// One family's bodies. A null slot means the family has nothing to do there.
struct ModeBodies {
    void (*select_color)(int16_t colour);        // sets current_color
    void (*fill_box)(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y);
    void (*clear_page)();                         // the active page, or the buffer
    void (*draw_line)(int16_t x0, int16_t y0, int16_t x1, int16_t y1);  // already clipped
    int16_t (*pixel_at)(int16_t x, int16_t y);    // colour index of one pixel
    void (*grab_mask)(uint8_t* buffer, int16_t bytes_per_row, int16_t rows);
    void (*stamp_mask)(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows);
    void (*print_rom)(const uint8_t* text, int16_t count);
    void (*widen_page)(int16_t width, int16_t height);
    void (*scroll_view)(int16_t x, int16_t y);
};

extern const ModeBodies text_bodies;    // modes 0 to 3 and 7
extern const ModeBodies planar_bodies;  // the 16-colour planar modes 13 to 18
extern const ModeBodies buffer_bodies;  // a selected 8-bit virtual buffer (slot 8)

// One entry per library mode number, indexed by mode_index / 2; modes the
// library does not draw in have none.
inline constexpr int mode_count = 38;
extern const std::array<const ModeBodies*, mode_count> mode_bodies;

// The current family's bodies, or null for a mode without any.
inline const ModeBodies* current_bodies() {
    unsigned slot = graphics_state.mode_index / 2u;
    return slot < mode_bodies.size() ? mode_bodies[slot] : nullptr;
}

// The current family's body in one slot, or null when there is none:
// if (auto body = current_body(&ModeBodies::fill_box)) body(...);
template <typename Body>
Body current_body(Body ModeBodies::*slot) {
    const ModeBodies* bodies = current_bodies();
    return bodies ? bodies->*slot : nullptr;
}

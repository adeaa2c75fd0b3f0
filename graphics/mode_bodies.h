#pragma once
// The drawing bodies of each family of modes, chosen by mode_index.

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/graphics_state.h"

// One family's bodies. A null slot means the family has nothing to do there.
struct ModeBodies {
    void (*select_color)(int16_t colour);  // sets current_color
    void (*fill_box)(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y);
    void (*clear_page)();  // the active page, or the buffer
    void (*draw_line)(int16_t x0, int16_t y0, int16_t x1, int16_t y1);  // already clipped
    int16_t (*pixel_at)(int16_t x, int16_t y);                          // colour index of one pixel
    void (*grab_mask)(uint8_t* buffer, int16_t bytes_per_row, int16_t rows);
    void (*stamp_mask)(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows);
    void (*print_rom)(const uint8_t* text, int16_t count);
    void (*widen_page)(int16_t width, int16_t height);
    void (*scroll_view)(int16_t x, int16_t y);
};

// The families, each a row of the body table.
enum class ModeFamily : uint8_t {
    none,    // a mode the library draws nothing in
    text,    // modes 0 to 3 and 7
    planar,  // the 16-colour planar modes 13 to 18
    buffer,  // a selected 8-bit virtual buffer
};
inline constexpr int family_count = 4;
extern const std::array<ModeBodies, family_count> family_bodies;

// The highest library mode number; the dispatch table has one slot for each
// mode from 0, indexed by mode_index / 2, and names each slot's family.
inline constexpr int16_t highest_mode = 37;
inline constexpr int mode_slots = highest_mode + 1;
extern const std::array<ModeFamily, mode_slots> slot_families;

inline ModeFamily family_of(uint16_t mode_index) {
    unsigned slot = mode_index / 2u;
    return slot < slot_families.size() ? slot_families[slot] : ModeFamily::none;
}

// The current family's body in one slot, or null when there is none:
// if (auto body = current_body(&ModeBodies::fill_box)) body(...);
template <typename Body>
Body current_body(Body ModeBodies::*slot) {
    return family_bodies[static_cast<std::size_t>(family_of(graphics_state.geometry.mode_index))].*
           slot;
}

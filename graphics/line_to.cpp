#include <cstdint>
#include <utility>

#include "graphics/gfx.h"
#include "graphics/mode_bodies.h"

namespace {

struct Point {
    int16_t x, y;
};

// Bit 0 left of, bit 1 above, bit 2 right of, bit 3 below the clip rectangle.
unsigned outside_code(Point p) {
    const GraphicsState& state = graphics_state;
    unsigned code = 0;
    if (p.x < state.geometry.clip_min_x) code |= 1;
    if (p.y < state.geometry.clip_min_y) code |= 2;
    if (p.x > state.geometry.clip_max_x) code |= 4;
    if (p.y > state.geometry.clip_max_y) code |= 8;
    return code;
}

// The other coordinate where the line through a and b reaches the edge at
// `edge`, quotient truncated towards zero: a_other + (b_other - a_other) x
// (edge - a_along) / (b_along - a_along).
int16_t cross_edge(int16_t a_along, int16_t a_other, int16_t b_along, int16_t b_other,
                   int16_t edge) {
    int64_t product = int64_t{b_other - a_other} * (edge - a_along);
    return static_cast<int16_t>(a_other + product / (b_along - a_along));
}

// Moves p onto the edge of the lowest set bit of its outside code.
void move_onto_edge(Point& p, Point q, unsigned code) {
    const GraphicsState& state = graphics_state;
    if (code & 1) {
        p = {state.geometry.clip_min_x, cross_edge(p.x, p.y, q.x, q.y, state.geometry.clip_min_x)};
    } else if (code & 2) {
        p = {cross_edge(p.y, p.x, q.y, q.x, state.geometry.clip_min_y), state.geometry.clip_min_y};
    } else if (code & 4) {
        p = {state.geometry.clip_max_x, cross_edge(p.x, p.y, q.x, q.y, state.geometry.clip_max_x)};
    } else {
        p = {cross_edge(p.y, p.x, q.y, q.x, state.geometry.clip_max_y), state.geometry.clip_max_y};
    }
}

// Cuts the segment p-q to the clip rectangle one edge at a time; false when
// nothing of it lies inside.
bool clip_segment(Point& p, Point& q) {
    const GraphicsState& state = graphics_state;
    // An empty rectangle holds no point, and would move points back and forth.
    if (state.geometry.clip_min_x > state.geometry.clip_max_x ||
        state.geometry.clip_min_y > state.geometry.clip_max_y)
        return false;
    for (;;) {
        unsigned code_p = outside_code(p);
        unsigned code_q = outside_code(q);
        if ((code_p | code_q) == 0) return true;
        if (code_p & code_q) return false;
        if (code_p == 0) {
            std::swap(p, q);
            std::swap(code_p, code_q);
        }
        move_onto_edge(p, q, code_p);
    }
}

}  // namespace

int16_t gfx_line_to(int16_t x, int16_t y) {
    // The cursor moves to the requested end in every mode, drawn or not.
    Point p = {graphics_state.cursor_x, graphics_state.cursor_y};
    Point q = {x, y};
    auto body = current_body(&ModeBodies::draw_line);
    if (body && clip_segment(p, q)) body(p.x, p.y, q.x, q.y);
    graphics_state.cursor_x = x;
    graphics_state.cursor_y = y;
    return 0;
}

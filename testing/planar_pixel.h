#pragma once
// One pixel of planar memory as a value that reads and assigns like a byte,
// for tests that look at display memory directly: the model keeps two pixels
// a byte.

#include <cstdint>

#include "pc/adapter.h"

struct PlanarPixelRef {
    uint32_t at;  // pixel index from the start of the A000h window
    operator uint8_t() const { return planar_pixel(at); }
    PlanarPixelRef& operator=(uint8_t colour) {
        set_planar_pixel(at, colour);
        return *this;
    }
};

inline PlanarPixelRef planar_at(uint32_t p) { return {p}; }

#pragma once
// The scaling tool's two image buffers: one glyph cell, and the cell after
// scaling by zoom.scale_factor.

#include <cstdint>

// Sets zoom.scaled_width and zoom.scaled_height from the factor and takes
// both buffers, zero-filled, from the run-time's allocator of large blocks;
// false when either can't be had.
bool allocate_zoom_buffers();

// Registers both buffers with the graphics library, the scaled one first;
// needs the mode the tool draws in entered.
void register_zoom_buffers();

// Gives both buffers back.
void free_zoom_buffers();

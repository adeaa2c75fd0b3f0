#pragma once
// The fixed-pitch font file's glyph blocks.

#include <cstdint>

#include "runtime_sink.h"

// Writes the block of codes first..last: every glyph's width (the common
// width), every height, then every bitmap's first size bytes.
void write_fixed_block(const ByteSink& sink, int16_t first, int16_t last, int16_t size);

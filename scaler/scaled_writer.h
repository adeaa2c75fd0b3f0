#pragma once
// The scaled font file's glyph blocks.

#include <cstdint>

#include "runtime_sink.h"

// Writes the block of codes first..last: every glyph's own width, every
// height, then every bitmap's first size bytes.
void write_scaled_block(const ByteSink& sink, int16_t first, int16_t last, int16_t size);

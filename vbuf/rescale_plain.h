#pragma once
// The plain walk of the step tables that vbuf_rescale stands for: the
// reference its row gathers are compared with, and what serves when the
// plain loops are chosen.

#include <cstdint>

void rescale_plain(const uint8_t* source, uint8_t* destination, int16_t sw, int16_t sh, int16_t dw,
                   int16_t dh);

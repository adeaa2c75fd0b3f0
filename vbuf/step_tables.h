#pragma once
// The bit tables that decide, once per call of vbuf_rescale, which source
// column and row each step of the walk takes.

#include <array>
#include <cstdint>

// One bit per step, eight to a byte, step 0 in bit 7 of the first byte. An
// axis of N steps fills N / 8 + 1 bytes; the longest axis a caller can pass
// (32767 steps) therefore needs 4097.
inline constexpr int max_axis_steps = 32767;
inline constexpr int step_table_bytes = max_axis_steps / 8 + 1;
using StepTable = std::array<uint8_t, step_table_bytes>;

extern StepTable column_steps;
extern StepTable row_steps;

// Fills table with the large steps of an axis whose two sizes are small and
// large (small <= large, both 1 to 32767): exactly small of them are set,
// spread evenly, step 0 always among them.
void build_steps(StepTable& table, uint16_t small, uint16_t large);

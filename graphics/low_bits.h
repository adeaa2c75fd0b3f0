#pragma once
// Copying pixels that keep only their colour index: the low 4 bits of each
// byte, all a Page pixel holds.

#include <cstddef>
#include <cstdint>

// count bytes from s to d, each keeping its low 4 bits: sixteen a step with
// SSE2, eight as one word, the rest (or, the plain loops chosen, all) one by
// one.
void copy_low_bits(const uint8_t* s, uint8_t* d, size_t count);

// Whether every one of the count bytes at s is a colour index already (no
// high bit set), read eight a step.
bool low_bits_only(const uint8_t* s, size_t count);

/*
 * Masks or tests bytes in blocks and finishes the remainder one by one, so that a count of any
 * size, 0 included, touches nothing beyond its end.
 */
#include "graphics/low_bits.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "graphics/loop_choice.h"

void copy_low_bits(const uint8_t* s, uint8_t* d, size_t count) {
    constexpr uint64_t low_bits = 0x0F0F0F0F0F0F0F0F;
    size_t i = 0;
    // An end of 0 passes over both block loops, leaving every byte to the last loop.
    const size_t wide_end = plain_loops_chosen() ? 0 : count;
#ifdef __SSE2__
    const __m128i low_nibbles = _mm_set1_epi8(0x0F);
    for (; i + 16 <= wide_end; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(v, low_nibbles));
    }
#endif
    for (; i + 8 <= wide_end; i += 8) {
        uint64_t word;
        std::memcpy(&word, s + i, sizeof word);
        word &= low_bits;
        std::memcpy(d + i, &word, sizeof word);
    }
    for (; i < count; ++i) d[i] = s[i] & 0x0F;
}

bool low_bits_only(const uint8_t* s, size_t count) {
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, s + i, sizeof word);
        high |= word;
    }
    for (; i < count; ++i) high |= s[i];
    // Tail bytes were gathered into the lowest byte of the word, which the mask covers as well.
    return (high & 0xF0F0F0F0F0F0F0F0) == 0;
}

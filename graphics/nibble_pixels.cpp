#include "graphics/nibble_pixels.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "graphics/loop_choice.h"

// From an even column, 32 pixels a step with SSE2: the low and the high
// nibbles of 16 bytes interleaved back into pixel order.
void unpack_nibbles(const uint8_t* row, int x, uint8_t* out, int count) {
    int done = 0;
#ifdef __SSE2__
    if (x % 2 == 0 && !plain_loops_chosen()) {
        const __m128i low_nibbles = _mm_set1_epi8(0x0F);
        const uint8_t* pairs = row + x / 2;
        for (; count - done >= 32; done += 32, pairs += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
            const __m128i even = _mm_and_si128(v, low_nibbles);
            const __m128i odd = _mm_and_si128(_mm_srli_epi16(v, 4), low_nibbles);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_unpacklo_epi8(even, odd));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done + 16),
                             _mm_unpackhi_epi8(even, odd));
        }
    }
#endif
    for (; done < count; ++done) out[done] = NibblePixels::get(row, x + done);
}

// To an even column, 32 pixels a step with SSE2: each 16-bit pair of pixels
// becomes the byte low | high << 4, and the words are packed to bytes.
void pack_nibbles(const uint8_t* in, uint8_t* row, int x, int count) {
    int done = 0;
    if (x % 2 && count > 0) {
        NibblePixels::set(row, x, in[0]);
        done = 1;
    }
#ifdef __SSE2__
    if (!plain_loops_chosen()) {
        const __m128i low = _mm_set1_epi16(0x000F);
        const __m128i high = _mm_set1_epi16(0x00F0);
        auto pairs_of = [&](const uint8_t* at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_or_si128(_mm_and_si128(v, low), _mm_and_si128(_mm_srli_epi16(v, 4), high));
        };
        for (; count - done >= 32; done += 32) {
            const __m128i packed = _mm_packus_epi16(pairs_of(in + done), pairs_of(in + done + 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + (x + done) / 2), packed);
        }
    }
#endif
    for (; count - done >= 2; done += 2)
        row[(x + done) / 2] = static_cast<uint8_t>((in[done] & 0x0F) | (in[done + 1] & 0x0F) << 4);
    if (done < count) NibblePixels::set(row, x + done, in[done]);
}

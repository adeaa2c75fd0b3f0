#include "graphics/nibble_pixels.h"

#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VTFONT_WIDE_LOOPS 1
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
        for (const int steps = count & ~31; done != steps; done += 32, pairs += 16) {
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

// An odd first pixel on its own; then to the even column after it, 32
// pixels a step with SSE2: each 16-bit pair of pixels becomes the byte
// low | high << 4, and the words are packed to bytes.
void pack_nibbles(const uint8_t* in, uint8_t* row, int x, int count) {
    if (count <= 0) return;
    if (x % 2) {
        NibblePixels::set(row, x++, *in++);
        --count;
    }
    uint8_t* pairs = row + x / 2;
    int done = 0;
#ifdef __SSE2__
    if (!plain_loops_chosen()) {
        const __m128i low = _mm_set1_epi16(0x000F);
        const __m128i high = _mm_set1_epi16(0x00F0);
        auto pairs_of = [&](const uint8_t* at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_or_si128(_mm_and_si128(v, low), _mm_and_si128(_mm_srli_epi16(v, 4), high));
        };
        for (const int steps = count & ~31; done != steps; done += 32, pairs += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs),
                             _mm_packus_epi16(pairs_of(in + done), pairs_of(in + done + 16)));
    }
#endif
    for (; count - done >= 2; done += 2, ++pairs)
        *pairs = static_cast<uint8_t>((in[done] & 0x0F) | (in[done + 1] & 0x0F) << 4);
    if (done < count) NibblePixels::set(pairs, 0, in[done]);
}

namespace {

// Kept out of line: inlined into the AVX2 loop for the tails of the rows,
// it would cost that loop registers on every row.
[[gnu::noinline]] void match_each_row(const uint8_t* bottom, int pitch, int x, uint8_t colour,
                                      uint8_t* out, int count, int rows) {
    for (int r = 0; r < rows; ++r, out += count)
        match_nibbles(bottom - static_cast<ptrdiff_t>(r) * pitch, x, colour, out, count);
}

}  // namespace

void match_nibble_rows(const uint8_t* bottom, int pitch, int x, uint8_t colour, uint8_t* out,
                       int count, int rows) {
    if (x % 2 == 0 && count >= 8 && wide_loops_chosen())
        match_nibble_rows_wide(bottom, pitch, x, colour, out, count, rows);
    else
        match_each_row(bottom, pitch, x, colour, out, count, rows);
}

#ifdef VTFONT_WIDE_LOOPS
// 32 bytes a step: the low and the high nibbles compared apart and
// interleaved back into pixel order within each 16-byte lane (pixels 0..15
// and 32..47 in one result, 16..31 and 48..63 in the other), each eight
// compare bytes reversed so that the sign-bit gather puts pixel j in bit
// 7 - j, and the four 16-bit halves put back in pixel order.
__attribute__((target("avx2"))) void match_nibble_rows_wide(const uint8_t* bottom, int pitch, int x,
                                                            uint8_t colour, uint8_t* out, int count,
                                                            int rows) {
    const __m256i low_nibbles = _mm256_set1_epi8(0x0F);
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(colour));
    const __m256i reversed = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                              7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    const int steps = count / 8;
    for (int r = 0; r < rows; ++r, out += count) {
        const uint8_t* row = bottom - static_cast<ptrdiff_t>(r) * pitch;
        const uint8_t* pairs = row + x / 2;
        for (int s = 0; s < steps; ++s, pairs += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs));
            const __m256i even = _mm256_cmpeq_epi8(_mm256_and_si256(v, low_nibbles), wanted);
            const __m256i odd =
                _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_srli_epi16(v, 4), low_nibbles), wanted);
            const auto first = static_cast<uint32_t>(_mm256_movemask_epi8(
                _mm256_shuffle_epi8(_mm256_unpacklo_epi8(even, odd), reversed)));
            const auto second = static_cast<uint32_t>(_mm256_movemask_epi8(
                _mm256_shuffle_epi8(_mm256_unpackhi_epi8(even, odd), reversed)));
            const uint64_t bits = (first & 0xFFFFu) | uint64_t{second & 0xFFFFu} << 16 |
                                  uint64_t{first >> 16} << 32 | uint64_t{second >> 16} << 48;
            std::memcpy(out + 8 * s, &bits, sizeof bits);
        }
        if (count > 8 * steps)
            match_each_row(row, pitch, x + 64 * steps, colour, out + 8 * steps, count - 8 * steps,
                           1);
    }
}
#else
// Never chosen where the processor has no AVX2.
void match_nibble_rows_wide(const uint8_t* bottom, int pitch, int x, uint8_t colour, uint8_t* out,
                            int count, int rows) {
    match_each_row(bottom, pitch, x, colour, out, count, rows);
}
#endif

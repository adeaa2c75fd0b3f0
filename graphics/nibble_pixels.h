#pragma once
// A row of two colour indices a byte, as the model keeps planar memory: pixel
// x of a row is the low nibble of byte x / 2 when x is even, the high one when
// it is odd. Rows start on a whole byte.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "graphics/byte_rows.h"
#include "graphics/loop_choice.h"

// count pixels of a row from column x, one colour index a byte into out.
void unpack_nibbles(const uint8_t* row, int x, uint8_t* out, int count);

// count bytes of in into a row from column x, each keeping its low 4 bits:
// all of a byte that a pixel holds.
void pack_nibbles(const uint8_t* in, uint8_t* row, int x, int count);

// count mask bytes of the pixels of a row from column x, bit 7 - j of byte b
// set exactly when pixel x + 8b + j has the colour. On every row the
// readback reads, so it is kept inline (below).
inline void match_nibbles(const uint8_t* row, int x, uint8_t colour, uint8_t* out, int count);

static_assert(std::endian::native == std::endian::little, "rows are read as little-endian words");

// For each mask byte, the nibbles of a little-endian word of four row bytes
// that its bits stand for: bit 7 - k, pixel k, nibble k.
inline constexpr std::array<uint32_t, 256> nibble_masks = [] {
    std::array<uint32_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned k = 0; k < 8; ++k)
            if (bits & (0x80u >> k)) masks[bits] |= 0x0Fu << (4 * k);
    return masks;
}();

// rows rows of count mask bytes each, one row after another into out, as
// match_nibbles gives them: row r of the pixels of the row at bottom - r x
// pitch bytes. The readback of a box walks its rows by their step this way,
// not finding each; with AVX2, 64 pixels a step from an even column.
void match_nibble_rows(const uint8_t* bottom, int pitch, int x, uint8_t colour, uint8_t* out,
                       int count, int rows);

// The AVX2 loop of match_nibble_rows, from an even column: only for a
// processor that has AVX2 (wide_loops_chosen).
void match_nibble_rows_wide(const uint8_t* bottom, int pitch, int x, uint8_t colour, uint8_t* out,
                            int count, int rows);

// The layout the drawing bodies take for such a row.
struct NibblePixels {
    static uint8_t get(const uint8_t* row, int x) {
        return static_cast<uint8_t>(row[x / 2] >> (x % 2 * 4) & 0x0F);
    }
    static void set(uint8_t* row, int x, uint8_t colour) {
        uint8_t& pair = row[x / 2];
        const unsigned shift = static_cast<unsigned>(x % 2 * 4);
        pair = static_cast<uint8_t>((pair & ~(0x0Fu << shift)) | (colour & 0x0Fu) << shift);
    }
    // The odd first and even last pixel on their own, the pairs between as
    // whole bytes.
    static void fill(uint8_t* row, int first, int last, uint8_t colour) {
        if (first % 2) set(row, first++, colour);
        if (last >= first && last % 2 == 0) set(row, last--, colour);
        if (first < last)
            std::memset(row + first / 2, (colour & 0x0F) * 0x11,
                        static_cast<size_t>(last - first + 1) / 2);
    }
    // Pixel x + k painted where bit 7 - k of bits is set; from an even
    // column, the four bytes of the eight pixels as one word through a mask
    // of the nibbles the bits stand for.
    static void stamp_byte(uint8_t* row, int x, uint8_t bits, uint8_t colour) {
        if (x % 2) {
            for (int k = 0; k < 8; ++k)
                if (bits & (0x80u >> k)) set(row, x + k, colour);
            return;
        }
        const uint32_t mask = nibble_masks[bits];
        uint32_t word;
        std::memcpy(&word, row + x / 2, sizeof word);
        word = (word & ~mask) | ((colour & 0x0Fu) * 0x11111111u & mask);
        std::memcpy(row + x / 2, &word, sizeof word);
    }
    static void match(const uint8_t* row, int x, uint8_t colour, uint8_t* out, int count) {
        match_nibbles(row, x, colour, out, count);
    }
};

// The mask byte of the eight pixels of four row bytes: a nibble of the
// difference is zero exactly where a pixel matches; the zero nibbles' flags
// are gathered to bits 0..7 (pixel k in bit k) and the byte reversed.
inline uint8_t match_nibble_word(const uint8_t* bytes, uint8_t colour) {
    static constexpr std::array<uint8_t, 256> reversed = [] {
        std::array<uint8_t, 256> bits{};
        for (unsigned n = 0; n < 256; ++n)
            for (unsigned k = 0; k < 8; ++k)
                if (n >> k & 1) bits[n] = static_cast<uint8_t>(bits[n] | 0x80u >> k);
        return bits;
    }();
    if (colour > 0x0F) return 0;
    constexpr uint32_t low_bits = 0x77777777;
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    const uint32_t difference = word ^ colour * 0x11111111u;
    uint32_t flags = ~(((difference & low_bits) + low_bits) | difference | low_bits) >> 3;
    flags = (flags | flags >> 3) & 0x03030303u;
    flags = (flags | flags >> 6) & 0x000F000Fu;
    flags = (flags | flags >> 12) & 0xFFu;
    return reversed[flags];
}

// From an even column, 32 pixels a step with SSE2: the low and the high
// nibbles of 16 bytes compared apart, the results put back in pixel order
// and gathered as match_bytes gathers them. From an odd column, the masks
// from the pixel before, each moved one bit left, and the last pixel alone,
// so that no pixel past the last is read.
inline void match_nibbles(const uint8_t* row, int x, uint8_t colour, uint8_t* out, int count) {
    int done = 0;
#ifdef __SSE2__
    if (x % 2 && count > 0 && !plain_loops_chosen()) {
        match_nibbles(row, x - 1, colour, out, count);
        for (int b = 0; b + 1 < count; ++b)
            out[b] = static_cast<uint8_t>(out[b] << 1 | out[b + 1] >> 7);
        const bool last = NibblePixels::get(row, x + 8 * count - 1) == colour;
        out[count - 1] = static_cast<uint8_t>(out[count - 1] << 1 | (last ? 1 : 0));
        return;
    }
    if (x % 2 == 0 && !plain_loops_chosen()) {
        const __m128i low_nibbles = _mm_set1_epi8(0x0F);
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(colour));
        const uint8_t* pairs = row + x / 2;
        for (; count - done >= 4; done += 4, pairs += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
            const __m128i even = _mm_cmpeq_epi8(_mm_and_si128(v, low_nibbles), wanted);
            const __m128i odd =
                _mm_cmpeq_epi8(_mm_and_si128(_mm_srli_epi16(v, 4), low_nibbles), wanted);
            store_match_bits(_mm_unpacklo_epi8(even, odd), out + done);
            store_match_bits(_mm_unpackhi_epi8(even, odd), out + done + 2);
        }
        for (; done < count; ++done) out[done] = match_nibble_word(row + x / 2 + 4 * done, colour);
    }
#endif
    for (; done < count; ++done) {
        uint8_t bits = 0;
        for (int j = 0; j < 8; ++j)
            if (NibblePixels::get(row, x + 8 * done + j) == colour)
                bits = static_cast<uint8_t>(bits | 0x80 >> j);
        out[done] = bits;
    }
}

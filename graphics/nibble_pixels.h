#pragma once
// A row of two colour indices a byte, as the model keeps planar memory: pixel
// x of a row is the low nibble of byte x / 2 when x is even, the high one when
// it is odd. Rows start on a whole byte.

#include <cstdint>
#include <cstring>

// count pixels of a row from column x, one colour index a byte into out.
void unpack_nibbles(const uint8_t* row, int x, uint8_t* out, int count);

// count bytes of in into a row from column x, each keeping its low 4 bits:
// all of a byte that a pixel holds.
void pack_nibbles(const uint8_t* in, uint8_t* row, int x, int count);

// count mask bytes of the pixels of a row from column x, bit 7 - j of byte b
// set exactly when pixel x + 8b + j has the colour.
void match_nibbles(const uint8_t* row, int x, uint8_t colour, uint8_t* out, int count);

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
    static void match(const uint8_t* row, int x, uint8_t colour, uint8_t* out, int count) {
        match_nibbles(row, x, colour, out, count);
    }
};

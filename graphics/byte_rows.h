#pragma once
// Drawing bodies shared by every surface: the planar Page as the model keeps
// it (two pixels a byte) and a selected virtual buffer (one a byte). Each is
// given the surface's row function, which finds the pixels of row y and how
// many there are (none outside the surface), so that no access strays, and
// the layout of the pixels in a row.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "graphics/graphics_state.h"
#include "graphics/loop_choice.h"

// One row of a surface: its pixels, left to right, from the first byte.
struct PageRow {
    uint8_t* pixels = nullptr;
    int width = 0;
};

using RowOf = PageRow (*)(int y);

// The mask byte of eight pixels in a row: bit 7 - i set exactly when pixel i
// has the colour. The eight are compared as one word: a byte of the
// difference is zero exactly where a pixel matches, and a multiplication
// gathers the eight match bits, the leftmost pixel's into bit 7.
inline uint8_t match_byte(const uint8_t* pixels, uint8_t colour) {
    constexpr uint64_t low_bits = 0x7F7F7F7F7F7F7F7F;
    uint64_t word;
    std::memcpy(&word, pixels, sizeof word);
    const uint64_t difference = word ^ (uint64_t{colour} * 0x0101010101010101);
    const uint64_t zero_bytes = ~(((difference & low_bits) + low_bits) | difference | low_bits);
    return static_cast<uint8_t>(((zero_bytes >> 7) * 0x8040201008040201) >> 56);
}

#ifdef __SSE2__
// The two mask bytes of sixteen pixels' compare results (all ones where a
// pixel matches), stored at out: each eight are put in reverse order, so
// that the sign-bit gather puts pixel j in bit 7 - j of its byte.
inline void store_match_bits(__m128i matches, uint8_t* out) {
    // Words reversed in each half, then the bytes of each word swapped.
    matches = _mm_shufflehi_epi16(_mm_shufflelo_epi16(matches, 0x1B), 0x1B);
    matches = _mm_or_si128(_mm_slli_epi16(matches, 8), _mm_srli_epi16(matches, 8));
    const int bits = _mm_movemask_epi8(matches);
    out[0] = static_cast<uint8_t>(bits);
    out[1] = static_cast<uint8_t>(bits >> 8);
}
#endif

// Mask bytes of count x 8 pixels in a row, as match_byte gives them; with
// SSE2, sixteen pixels a step.
inline void match_bytes(const uint8_t* pixels, uint8_t colour, uint8_t* out, int count) {
    int done = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(colour));
    const int vector_bytes = plain_loops_chosen() ? 0 : count - count % 2;
    for (; done < vector_bytes; done += 2) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8 * done));
        store_match_bits(_mm_cmpeq_epi8(v, wanted), out + done);
    }
#endif
    for (; done < count; ++done) out[done] = match_byte(pixels + 8 * done, colour);
}

// A surface of one colour index a byte: how a row's pixels are read,
// written, filled, stamped and compared. The drawing bodies below take it, or
// another layout with the same operations, beside the row function.
struct BytePixels {
    static uint8_t get(const uint8_t* row, int x) { return row[x]; }
    static void set(uint8_t* row, int x, uint8_t colour) { row[x] = colour; }
    static void fill(uint8_t* row, int first, int last, uint8_t colour) {
        std::fill(row + first, row + last + 1, colour);
    }
    // Pixel x + k painted where bit 7 - k of bits is set.
    static void stamp_byte(uint8_t* row, int x, uint8_t bits, uint8_t colour) {
        for (int k = 0; k < 8; ++k)
            if (bits & (0x80u >> k)) row[x + k] = colour;
    }
    // count mask bytes of the pixels from column x on.
    static void match(const uint8_t* row, int x, uint8_t colour, uint8_t* out, int count) {
        match_bytes(row + x, colour, out, count);
    }
};

// Only the part of the box inside the surface is filled; reversed bounds
// fill nothing.
template <RowOf row_of, typename Pixels = BytePixels>
void fill_box_rows(int16_t min_x, int16_t max_x, int16_t min_y, int16_t max_y) {
    for (int y = std::max<int>(min_y, 0); y <= max_y; ++y) {
        PageRow row = row_of(y);
        if (!row.pixels) break;
        int first = std::max<int>(min_x, 0);
        int last = std::min<int>(max_x, row.width - 1);
        if (first <= last) Pixels::fill(row.pixels, first, last, graphics_state.current_color);
    }
}

// Bresenham from the upper end point down, so that the pixels do not depend
// on the direction the line was given in; a decision value of 0 steps
// diagonally. Pixels outside the surface are dropped.
template <RowOf row_of, typename Pixels = BytePixels>
void draw_line_rows(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int x = x0;
    int y = y0;
    int step_x = x1 < x0 ? -1 : 1;
    int dx = std::abs(x1 - x0);
    int dy = y1 - y0;
    auto plot = [&] {
        PageRow row = row_of(y);
        if (row.pixels && x >= 0 && x < row.width)
            Pixels::set(row.pixels, x, graphics_state.current_color);
    };
    // A level line is the walk's pixels as one run, found in one row.
    if (dy == 0) {
        PageRow row = row_of(y);
        int first = std::max(std::min(x0, x1), int16_t{0});
        int last = std::min<int>(std::max(x0, x1), row.width - 1);
        if (row.pixels && first <= last)
            Pixels::fill(row.pixels, first, last, graphics_state.current_color);
        return;
    }
    plot();
    if (dx >= dy) {
        int decision = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            x += step_x;
            if (decision >= 0) {
                ++y;
                decision += 2 * (dy - dx);
            } else {
                decision += 2 * dy;
            }
            plot();
        }
    } else {
        int decision = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            ++y;
            if (decision >= 0) {
                x += step_x;
                decision += 2 * (dx - dy);
            } else {
                decision += 2 * dx;
            }
            plot();
        }
    }
}

// Bit 7 - k of bitmap byte j in stored row r paints column x + 8j + k of row
// y - r; pixels off the surface are dropped, and the clip rectangle plays no
// part.
template <RowOf row_of, typename Pixels = BytePixels>
void stamp_mask_rows(const uint8_t* bitmap, int16_t bytes_per_row, int16_t rows) {
    int x = graphics_state.cursor_x;
    for (int r = 0; r < rows; ++r, bitmap += bytes_per_row) {
        PageRow row = row_of(graphics_state.cursor_y - r);
        if (!row.pixels) continue;
        // A byte without ink paints nothing: skipped whole; one wholly on
        // the surface is painted without a test of each pixel's column.
        for (int b = 0; b < bytes_per_row; ++b) {
            const unsigned bits = bitmap[b];
            if (bits == 0) continue;
            const int first = x + 8 * b;
            if (first >= 0 && first + 8 <= row.width) {
                Pixels::stamp_byte(row.pixels, first, static_cast<uint8_t>(bits),
                                   graphics_state.current_color);
                continue;
            }
            for (int k = 0; k < 8; ++k) {
                const int page_x = first + k;
                if ((bits & (0x80u >> k)) && page_x >= 0 && page_x < row.width)
                    Pixels::set(row.pixels, page_x, graphics_state.current_color);
            }
        }
    }
}

template <RowOf row_of, typename Pixels = BytePixels>
int16_t pixel_at_rows(int16_t x, int16_t y) {
    PageRow row = row_of(y);
    return row.pixels && x >= 0 && x < row.width ? Pixels::get(row.pixels, x) : 0;
}

// Mask bit 7 - j of byte b in row r is set exactly when pixel
// (cursor_x + 8b + j, cursor_y - r) has the current colour; pixels outside
// the surface give 0 bits. Each row is found once, then read eight pixels a
// step where the window lies on it.
template <RowOf row_of, typename Pixels = BytePixels>
void grab_mask_rows(uint8_t* buffer, int16_t bytes_per_row, int16_t rows) {
    const GraphicsState& state = graphics_state;
    for (int r = 0; r < rows; ++r) {
        const PageRow row = row_of(state.cursor_y - r);
        int x = state.cursor_x;
        // A window wholly on the surface needs no test of each pixel's column.
        const bool inside = x >= 0 && x + 8 * bytes_per_row <= row.width;
        if (inside) {
            Pixels::match(row.pixels, x, state.current_color, buffer, bytes_per_row);
            buffer += bytes_per_row;
            continue;
        }
        for (int b = 0; b < bytes_per_row; ++b, ++buffer) {
            uint8_t bits = 0;
            for (int j = 0; j < 8; ++j, ++x)
                if (x >= 0 && x < row.width && Pixels::get(row.pixels, x) == state.current_color)
                    bits |= static_cast<uint8_t>(0x80 >> j);
            *buffer = bits;
        }
    }
}

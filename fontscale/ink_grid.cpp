#include "fontscale/ink_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>

InkGrid blank_grid(int left, int bottom, int width, int height) {
    InkGrid grid{left, bottom, std::max(width, 0), std::max(height, 0), {}};
    grid.pixels.assign(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height), 0);
    return grid;
}

void set_grid_ink(InkGrid& grid, int x, int b) {
    grid.pixels[static_cast<size_t>(b - grid.bottom) * static_cast<size_t>(grid.width) +
                static_cast<size_t>(x - grid.left)] = 1;
}

InkRows ink_rows(const InkGrid& grid) {
    const auto width = static_cast<size_t>(grid.width);
    const auto inked = [&](int r) {
        const uint8_t* row = grid.pixels.data() + static_cast<size_t>(r) * width;
        return std::any_of(row, row + width, [](uint8_t pixel) { return pixel != 0; });
    };
    // The lowest inked row from below, the highest from above: the rows
    // between need no look.
    int low = 0;
    while (low < grid.height && !inked(low)) ++low;
    if (low == grid.height) return {};
    int high = grid.height;
    while (!inked(high - 1)) --high;
    return {grid.bottom + low, grid.bottom + high};
}

InkRows glyph_ink_rows(const BitmapGlyph& glyph) {
    if (glyph.width <= 0) return {};
    const auto stride = static_cast<size_t>(glyph_row_bytes(glyph));
    // Bits past the width are no pixels.
    const auto last_mask =
        static_cast<uint8_t>(0xff << (stride * 8 - static_cast<size_t>(glyph.width)));
    const auto inked = [&](int row) {  // row 0 the top
        const uint8_t* bits = glyph.bits.data() + static_cast<size_t>(row) * stride;
        return std::any_of(bits, bits + stride - 1, [](uint8_t byte) { return byte != 0; }) ||
               (bits[stride - 1] & last_mask) != 0;
    };
    int top = 0;
    while (top < glyph.height && !inked(top)) ++top;
    if (top == glyph.height) return {};
    int end = glyph.height;
    while (!inked(end - 1)) --end;
    const int bottom_row = glyph.bottom + glyph.height - 1;  // b of row 0
    return {bottom_row - (end - 1), bottom_row - top + 1};
}

namespace {

// Eight pixels of a row, pixel k in byte k of the word: one load where
// that is the machine's own order.
uint64_t pixel_word(const uint8_t* ink) {
    uint64_t pixels = 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&pixels, ink, sizeof pixels);
    else
        for (int k = 0; k < 8; ++k) pixels |= uint64_t{ink[k]} << (8 * k);
    return pixels;
}

// The same the other way: one store.
void store_pixel_word(uint64_t pixels, uint8_t* ink) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(ink, &pixels, sizeof pixels);
    else
        for (int k = 0; k < 8; ++k) ink[k] = static_cast<uint8_t>(pixels >> (8 * k));
}

// The count (under eight) pixels of the size pixels from index at, pixel k
// in byte k and 0 above them: eight read from within the pixels, so that no
// copy is made.
uint64_t pixel_word_part(const uint8_t* pixels, size_t size, size_t at, size_t count) {
    const uint64_t kept = (uint64_t{1} << (8 * count)) - 1;
    if (at + 8 <= size) return pixel_word(pixels + at) & kept;
    if (size >= 8) return pixel_word(pixels + size - 8) >> (8 * (at + 8 - size)) & kept;
    uint64_t word = 0;
    for (size_t k = 0; k < count; ++k) word |= uint64_t{pixels[at + k]} << (8 * k);
    return word;
}

// Eight pixels a byte, the first the byte's highest bit: bit 7 - k of a
// byte and pixel k of eight are moved into each other's place by one
// multiplication, the partial products lying apart so that none carries.
constexpr uint64_t spread = 0x8040201008040201;

uint64_t unpacked_byte(uint8_t bits) { return (bits * spread >> 7) & 0x0101010101010101; }

// Eight pixels of 0 or 1, pixel k in byte k of the word, as a byte of bits.
uint8_t packed_byte(uint64_t pixels) { return static_cast<uint8_t>(pixels * spread >> 56); }

// A grid's pixels as bits, pixel i bit 7 - i % 8 of byte i / 8, then eight
// bytes of 0, so that any bits can be read a word at a time: kept from
// glyph to glyph, so that its memory is reused.
std::vector<uint8_t> packed_pixels;

// The count (at most 57) bits from bit `at` on, the first the word's
// highest, 0 below them.
uint64_t packed_bits(const uint8_t* packed, size_t at, size_t count) {
    uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, packed + at / 8, sizeof word);
        word = __builtin_bswap64(word);
    } else
        for (size_t k = 0; k < 8; ++k) word = word << 8 | packed[at / 8 + k];
    return word << (at % 8) & ~(~uint64_t{0} >> count);
}

// Pixels a row is read by: what one word holds from any bit on, in whole
// bytes.
constexpr size_t piece_pixels = 56;

}  // namespace

InkGrid grid_of_glyph(const BitmapGlyph& glyph) {
    InkGrid grid;
    fill_grid_of_glyph(grid, glyph);
    return grid;
}

void fill_grid_of_glyph(InkGrid& grid, const BitmapGlyph& glyph) {
    grid.left = glyph.left;
    grid.bottom = glyph.bottom;
    grid.width = std::max(glyph.width, 0);
    grid.height = std::max(glyph.height, 0);
    const auto width = static_cast<size_t>(grid.width);
    const auto height = static_cast<size_t>(grid.height);
    // Every pixel is written below: what the memory held is no matter.
    grid.pixels.resize(width * height);
    const auto stride = static_cast<size_t>(glyph_row_bytes(glyph));
    const size_t size = grid.pixels.size();
    uint8_t* const pixels = grid.pixels.data();
    const uint8_t* const bits = glyph.bits.data();
    // Rows in the grid's order, eight pixels a store: those past a row's
    // width land on the next row, written after, or are cut at the end.
    for (size_t r = 0; r < height; ++r) {
        const uint8_t* row = bits + (height - 1 - r) * stride;
        for (size_t at = 0, ink = r * width; at < stride; ++at, ink += 8) {
            const uint64_t eight = unpacked_byte(row[at]);
            if (ink + 8 <= size)
                store_pixel_word(eight, pixels + ink);
            else
                for (size_t k = 0; ink + k < size; ++k)
                    pixels[ink + k] = static_cast<uint8_t>(eight >> (8 * k));
        }
    }
}

void put_grid_in_glyph(const InkGrid& grid, BitmapGlyph& glyph) {
    const auto width = static_cast<size_t>(grid.width);
    const auto height = static_cast<size_t>(grid.height);
    const size_t size = grid.pixels.size();
    // All pixels packed at once, eight a multiplication, with no work a row.
    packed_pixels.resize(size / 8 + 9);
    uint8_t* const packed = packed_pixels.data();
    for (size_t at = 0; at + 8 <= size; at += 8)
        packed[at / 8] = packed_byte(pixel_word(grid.pixels.data() + at));
    packed[size / 8] =
        size % 8 ? packed_byte(pixel_word_part(grid.pixels.data(), size, size / 8 * 8, size % 8))
                 : 0;
    std::fill_n(packed + size / 8 + 1, 8, 0);
    // The union of the rows, a word a piece; the inked rows: the lowest, and
    // one past the highest.
    const size_t pieces = (width + piece_pixels - 1) / piece_pixels;
    std::array<uint64_t, 8> few{};
    std::vector<uint64_t> many(pieces > few.size() ? pieces : 0);
    uint64_t* const all = pieces > few.size() ? many.data() : few.data();
    size_t low = height, high = 0;
    for (size_t row = 0; row < height; ++row) {
        uint64_t any = 0;
        for (size_t piece = 0; piece < pieces; ++piece) {
            const size_t column = piece * piece_pixels;
            const uint64_t bits =
                packed_bits(packed, row * width + column, std::min(piece_pixels, width - column));
            all[piece] |= bits;
            any |= bits;
        }
        if (any == 0) continue;
        low = std::min(low, row);
        high = row + 1;
    }
    glyph.bits.clear();
    if (high == 0) {
        glyph.left = glyph.bottom = glyph.width = glyph.height = 0;
        return;
    }
    size_t first = 0, last = pieces - 1;
    while (all[first] == 0) ++first;
    while (all[last] == 0) --last;
    const size_t first_column =
        first * piece_pixels + static_cast<size_t>(std::countl_zero(all[first]));
    const size_t last_column =
        last * piece_pixels + 63 - static_cast<size_t>(std::countr_zero(all[last]));
    glyph.left = grid.left + static_cast<int>(first_column);
    glyph.bottom = grid.bottom + static_cast<int>(low);
    glyph.width = static_cast<int>(last_column - first_column + 1);
    glyph.height = static_cast<int>(high - low);
    // Top row first, a piece of the box's row read at once and given out a
    // byte at a time.
    const auto box_width = static_cast<size_t>(glyph.width);
    const auto stride = static_cast<size_t>(glyph_row_bytes(glyph));
    glyph.bits.resize(stride * static_cast<size_t>(glyph.height));
    uint8_t* bits = glyph.bits.data();
    for (size_t row = high; row-- > low;)
        for (size_t column = 0; column < box_width; column += piece_pixels) {
            const size_t count = std::min(piece_pixels, box_width - column);
            const uint64_t piece = packed_bits(packed, row * width + first_column + column, count);
            for (size_t k = 0; k < count; k += 8) *bits++ = static_cast<uint8_t>(piece >> (56 - k));
        }
}

InkGrid sample_grid(const InkGrid& source, const AxisSources& columns, const AxisSources& rows) {
    InkGrid grid = blank_grid(columns.first, rows.first, static_cast<int>(columns.sources.size()),
                              static_cast<int>(rows.sources.size()));
    const auto width = static_cast<size_t>(grid.width);
    for (size_t j = 0; j < static_cast<size_t>(grid.height); ++j) {
        const int row = rows.sources[j] - source.bottom;
        if (row < 0 || row >= source.height) continue;
        const uint8_t* from =
            source.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(source.width);
        uint8_t* to = grid.pixels.data() + j * width;
        for (size_t i = 0; i < width; ++i) {
            const int column = columns.sources[i] - source.left;
            if (column >= 0 && column < source.width) to[i] = from[column];
        }
    }
    return grid;
}

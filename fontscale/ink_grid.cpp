#include "fontscale/ink_grid.h"

#include <algorithm>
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
    // The rows lie one after another: the first and the last inked pixel,
    // looked for eight at a time from either end, lie on the lowest and
    // the highest inked row.
    const uint8_t* pixels = grid.pixels.data();
    const size_t size = grid.pixels.size();
    const auto blank_word = [&](size_t at) {
        uint64_t word = 0;
        std::memcpy(&word, pixels + at, sizeof word);
        return word == 0;
    };
    size_t first = 0;
    while (first + 8 <= size && blank_word(first)) first += 8;
    while (first < size && pixels[first] == 0) ++first;
    if (first == size) return {};
    size_t end = size;
    while (end >= first + 8 && blank_word(end - 8)) end -= 8;
    while (pixels[end - 1] == 0) --end;
    const auto width = static_cast<size_t>(grid.width);
    return {grid.bottom + static_cast<int>(first / width),
            grid.bottom + static_cast<int>((end - 1) / width) + 1};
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

// The same the other way: one store.
void store_pixel_word(uint64_t pixels, uint8_t* ink) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(ink, &pixels, sizeof pixels);
    else
        for (int k = 0; k < 8; ++k) ink[k] = static_cast<uint8_t>(pixels >> (8 * k));
}

// The count (under eight) pixels of grid from index at, pixel k in byte k
// and 0 above them: eight pixels read from within the grid's own, so that
// no copy is made.
uint64_t pixel_word_part(const InkGrid& grid, size_t at, size_t count) {
    const size_t size = grid.pixels.size();
    const uint64_t kept = (uint64_t{1} << (8 * count)) - 1;
    if (at + 8 <= size) return pixel_word(grid.pixels.data() + at) & kept;
    if (size >= 8) return pixel_word(grid.pixels.data() + size - 8) >> (8 * (at + 8 - size)) & kept;
    uint64_t pixels = 0;
    for (size_t k = 0; k < count; ++k) pixels |= uint64_t{grid.pixels[at + k]} << (8 * k);
    return pixels;
}

// Eight pixels a byte, the first the byte's highest bit: bit 7 - k of a
// byte and pixel k of eight are moved into each other's place by one
// multiplication, the partial products lying apart so that none carries.
constexpr uint64_t spread = 0x8040201008040201;

uint64_t unpacked_byte(uint8_t bits) { return (bits * spread >> 7) & 0x0101010101010101; }

// Eight pixels of 0 or 1, pixel k in byte k of the word, as a byte of bits.
uint8_t packed_byte(uint64_t pixels) { return static_cast<uint8_t>(pixels * spread >> 56); }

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

// Eight pixels at a time, from either end.
InkedColumns inked_columns(const InkGrid& grid, int r) {
    const auto width = static_cast<size_t>(grid.width);
    const size_t row = static_cast<size_t>(r) * width;
    const uint8_t* ink = grid.pixels.data() + row;
    size_t c = 0;
    uint64_t pixels = 0;
    for (; c + 8 <= width; c += 8)
        if ((pixels = pixel_word(ink + c)) != 0) break;
    if (c + 8 > width) {
        if (c == width || (pixels = pixel_word_part(grid, row + c, width - c)) == 0) return {};
    }
    const int first = static_cast<int>(c) + std::countr_zero(pixels) / 8;
    // From the end: a word ending at the last pixel, or the first one.
    size_t end = width;
    for (; end >= c + 8; end -= 8)
        if ((pixels = pixel_word(ink + end - 8)) != 0)
            return {first, static_cast<int>(end) - 1 - std::countl_zero(pixels) / 8};
    pixels = pixel_word_part(grid, row + c, end - c);
    return {first, static_cast<int>(c) + 7 - std::countl_zero(pixels) / 8};
}

namespace {

// Widens the box by a row's inked columns.
void add_row_to_box(InkBox& box, int row, InkedColumns columns) {
    if (columns.first < 0) return;
    if (box_empty(box)) {
        box = {columns.first, columns.last, row, row};
        return;
    }
    box.first_column = std::min(box.first_column, columns.first);
    box.last_column = std::max(box.last_column, columns.last);
    box.first_row = std::min(box.first_row, row);
    box.last_row = std::max(box.last_row, row);
}

}  // namespace

InkBox ink_box(const InkGrid& grid) {
    InkBox box;
    for (int r = 0; r < grid.height; ++r) add_row_to_box(box, r, inked_columns(grid, r));
    return box;
}

void put_grid_in_glyph(const InkGrid& grid, BitmapGlyph& glyph) {
    put_box_in_glyph(grid, ink_box(grid), glyph);
}

void put_box_in_glyph(const InkGrid& grid, const InkBox& box, BitmapGlyph& glyph) {
    const auto width = static_cast<size_t>(grid.width);
    glyph.bits.clear();
    if (box_empty(box)) {
        glyph.left = glyph.bottom = glyph.width = glyph.height = 0;
        return;
    }
    const int low_c = box.first_column, high_r = box.last_row;
    glyph.left = grid.left + low_c;
    glyph.bottom = grid.bottom + box.first_row;
    glyph.width = box.last_column - low_c + 1;
    glyph.height = high_r - box.first_row + 1;
    const int stride = glyph_row_bytes(glyph);
    glyph.bits.assign(static_cast<size_t>(stride) * static_cast<size_t>(glyph.height), 0);
    const int whole = glyph.width / 8 * 8;  // the columns of whole bytes
    const auto rest = static_cast<size_t>(glyph.width - whole);
    // The last byte's bits past the width, cleared.
    const auto last_kept = static_cast<uint8_t>(0xff << (8 - rest));
    const size_t size = grid.pixels.size();
    const uint8_t* const pixels = grid.pixels.data();
    for (int row = 0; row < glyph.height; ++row) {
        const size_t at = static_cast<size_t>(high_r - row) * width + static_cast<size_t>(low_c);
        uint8_t* bits = glyph.bits.data() + static_cast<size_t>(row * stride);
        // Pixels are 0 or 1: eight at once, the last byte's padded with 0
        // (its pixels read as eight where the grid holds them).
        for (int column = 0; column < whole; column += 8)
            bits[column / 8] = packed_byte(pixel_word(pixels + at + static_cast<size_t>(column)));
        if (rest == 0) continue;
        const size_t last = at + static_cast<size_t>(whole);
        bits[whole / 8] =
            last + 8 <= size
                ? static_cast<uint8_t>(packed_byte(pixel_word(pixels + last)) & last_kept)
                : packed_byte(pixel_word_part(grid, last, rest));
    }
}

void sample_grid(const InkGrid& source, const AxisSources& columns, const AxisSources& rows,
                 InkGrid& grid) {
    grid.left = columns.first;
    grid.bottom = rows.first;
    grid.width = static_cast<int>(columns.sources.size());
    grid.height = static_cast<int>(rows.sources.size());
    grid.pixels.assign(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height), 0);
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
}

/*
 * Writes big-endian numbers by shifting out one byte at a time, and sums table bytes as words
 * without needing a padded copy.
 */
#include "formats/sfnt/sfnt_table.h"

namespace {

// Shifts from the top byte down: -2 in two bytes gives 0xFF, 0xFE.
void put_bytes(std::vector<uint8_t>& out, int64_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

void put8(std::vector<uint8_t>& out, int64_t value) { put_bytes(out, value, 1); }
void put_big16(std::vector<uint8_t>& out, int64_t value) { put_bytes(out, value, 2); }
void put_big32(std::vector<uint8_t>& out, int64_t value) { put_bytes(out, value, 4); }

void set_big32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

uint32_t sfnt_checksum(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        sum += static_cast<uint32_t>(bytes[i]) << (24 - 8 * (i % 4));
    return sum;
}

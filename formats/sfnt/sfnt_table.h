#pragma once
// The tables of an sfnt (OpenType) file as they are built: big-endian
// numbers appended to a byte vector, and the checksum each table carries.

#include <cstdint>
#include <span>
#include <vector>

struct SfntTable {
    uint32_t tag = 0;
    std::vector<uint8_t> bytes;
};

// The four characters of a tag as one number, first character highest.
constexpr uint32_t sfnt_tag(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[3]));
}

// Appends the low 8, 16 or 32 bits of value, most significant byte first;
// signed and unsigned fields alike (a negative value in two's complement).
void put8(std::vector<uint8_t>& out, int64_t value);
void put_big16(std::vector<uint8_t>& out, int64_t value);
void put_big32(std::vector<uint8_t>& out, int64_t value);

// Overwrites the 32-bit number at byte `at`.
void set_big32(std::vector<uint8_t>& out, size_t at, uint32_t value);

// The sum of the bytes read as big-endian 32-bit words, the last one padded
// with zeros.
uint32_t sfnt_checksum(std::span<const uint8_t> bytes);

#pragma once
// Little-endian numbers of the Windows and X11 formats: appended to a byte
// vector as they are built, and read from bytes a reader has already
// checked to be long enough.

#include <cstdint>
#include <span>
#include <vector>

inline void put_le16(std::vector<uint8_t>& out, int64_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void put_le32(std::vector<uint8_t>& out, int64_t value) {
    put_le16(out, value & 0xFFFF);
    put_le16(out, value >> 16);
}

// Overwrites the number at byte `at`.
inline void set_le16(std::vector<uint8_t>& out, size_t at, int64_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void set_le32(std::vector<uint8_t>& out, size_t at, int64_t value) {
    set_le16(out, at, value & 0xFFFF);
    set_le16(out, at + 2, value >> 16);
}

inline uint32_t get_le16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

inline uint32_t get_le32(std::span<const uint8_t> bytes, size_t at) {
    return get_le16(bytes, at) | get_le16(bytes, at + 2) << 16;
}

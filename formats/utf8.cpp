/*
 * Turns bytes into a code point and back, one character a call.
 */
#include "formats/utf8.h"

Utf8Character utf8_character(std::span<const uint8_t> bytes, size_t at) {
    const uint8_t lead = bytes[at];
    if (lead < 0x80) return {lead, 1};
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards only values beyond U+10FFFF,
    // so they get length 0 like a stray continuation byte.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0) return {};
    // Drops the length bits of the lead: 0xC3 leaves 3, and with 0xA9 that gives 3 << 6 | 0x29 =
    // 0xE9.
    int32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        // Comes before the read of the next byte, which would lie past the end.
        if (at + i == bytes.size()) return {.cut_off = true};
        const uint8_t next = bytes[at + i];
        if ((next & 0xC0) != 0x80) return {};
        value = value << 6 | (next & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return {};
    return {value, length};
}

void append_utf8(std::vector<uint8_t>& bytes, uint32_t value) {
    if (value < 0x80) {
        bytes.push_back(static_cast<uint8_t>(value));
        return;
    }
    const int continuation = value < 0x800 ? 1 : value < 0x10000 ? 2 : 3;
    constexpr uint8_t leads[] = {0, 0xC0, 0xE0, 0xF0};
    bytes.push_back(static_cast<uint8_t>(leads[continuation] | value >> (6 * continuation)));
    for (int i = continuation - 1; i >= 0; --i)
        bytes.push_back(static_cast<uint8_t>(0x80 | (value >> (6 * i) & 0x3F)));
}

#pragma once
// UTF-8, decoded strictly (no overlong forms, no surrogates, nothing beyond
// U+10FFFF) wherever text or a font's table carries it, and encoded.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct Utf8Character {
    int32_t value = 0;
    size_t length = 0;     // bytes taken; 0 when there is no whole, well-formed character
    bool cut_off = false;  // the bytes end inside a character that was well-formed so far
};

// The character that starts at byte `at` of bytes (at < bytes.size()).
Utf8Character utf8_character(std::span<const uint8_t> bytes, size_t at);

void append_utf8(std::vector<uint8_t>& bytes, uint32_t value);

#pragma once
// A code in messages: 0x41.

#include <cstdio>
#include <string>

inline std::string code_text(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", code & 0xFF);
    return text;
}

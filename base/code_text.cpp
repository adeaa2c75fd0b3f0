#include "base/code_text.h"

#include <cstdio>

std::string code_text(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(code));
    return text;
}

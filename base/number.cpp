#include "base/number.h"

#include <algorithm>

namespace {
bool blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

DecimalText read_decimal(const char* text) {
    while (blank(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Once the magnitude is past 32768 more digits can only saturate, so
    // capping it keeps the arithmetic small however long the digit run is.
    DecimalText read;
    int32_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = std::min<int32_t>(magnitude * 10 + (*text - '0'), 32768 + 1);
        read.digits = true;
    }
    read.saturated = magnitude > (negative ? 32768 : 32767);
    read.value = static_cast<int16_t>(negative ? std::max(-magnitude, int32_t{-32768})
                                               : std::min(magnitude, int32_t{32767}));
    while (blank(*text)) ++text;
    read.trailing = read.digits && *text != '\0';
    return read;
}

#include "runtime/number.h"

#include <algorithm>

int16_t decimal_value(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Once the magnitude is past 32768 more digits can only saturate, so
    // capping it keeps the arithmetic small however long the digit run is.
    int32_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        magnitude = std::min<int32_t>(magnitude * 10 + (*text - '0'), 32768 + 1);
    return static_cast<int16_t>(negative ? std::max(-magnitude, int32_t{-32768})
                                         : std::min(magnitude, int32_t{32767}));
}

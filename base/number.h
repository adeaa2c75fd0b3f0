#pragma once
// Reading a number from a command-line argument, as the tools do.

#include <cstdint>

// Decimal conversion: leading blanks and tabs skipped, one optional sign,
// digits up to the first non-digit; text without leading digits gives 0.
// Values beyond the 16-bit range saturate at -32768 or 32767, so an argument
// like "65636" can never wrap round to a small number.
struct DecimalText {
    int16_t value = 0;
    bool digits = false;     // any digit was read
    bool trailing = false;   // something other than blanks follows the digits
    bool saturated = false;  // the number lies beyond the 16-bit range
};
DecimalText read_decimal(const char* text);

inline int16_t decimal_value(const char* text) { return read_decimal(text).value; }

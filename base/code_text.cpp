#include "base/code_text.h"

std::string code_text(int code) {
    // Digit by digit, not a formatted print: a report lists hundreds of
    // codes, and each print cost a hundred times the digits' work.
    static constexpr char digits[] = "0123456789ABCDEF";
    auto value = static_cast<unsigned>(code);
    char text[2 + 2 * sizeof value];
    char* const end = text + sizeof text;
    char* at = end;
    do {
        *--at = digits[value & 15];
        value >>= 4;
    } while (value != 0 || end - at < 2);
    *--at = 'x';
    *--at = '0';
    return std::string(at, end);
}

#pragma once
// Walking a string of character bytes and two-byte escape sequences.

#include <cstdint>

// Starts an escape sequence; the byte after it is its argument.
inline constexpr uint8_t escape_byte = 127;
// The escape argument that switches underlining on and off.
inline constexpr uint8_t underline_escape = 95;

struct TextItem {
    bool escape = false;  // an escape sequence rather than a character byte
    uint8_t value = 0;    // the character code, or the escape's argument
};

// Takes the item at `at` and steps past it; false at the end of the string.
// A 127 in the last position has no argument and ends the string.
inline bool next_text_item(const uint8_t* text, int count, int& at, TextItem& item) {
    if (at >= count) return false;
    if (text[at] != escape_byte) {
        item = {.escape = false, .value = text[at]};
        at += 1;
        return true;
    }
    if (at + 1 >= count) return false;
    item = {.escape = true, .value = text[at + 1]};
    at += 2;
    return true;
}

// Calls visit(code) for every character byte of the string, in order.
template <typename Visit>
void for_each_character(const uint8_t* text, int count, Visit visit) {
    int at = 0;
    TextItem item;
    while (next_text_item(text, count, at, item))
        if (!item.escape) visit(item.value);
}

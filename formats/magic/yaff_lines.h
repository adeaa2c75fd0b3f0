#pragma once
// The lines of the yaff text format, as its reader and its recogniser see
// them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct YaffLine {
    size_t number = 0;
    std::string_view text;  // without its line end
};

std::vector<YaffLine> yaff_lines(std::span<const uint8_t> bytes);

// A return too: a line's own end loses one, so no value may end in one.
inline bool yaff_space(char character) {
    return character == ' ' || character == '\t' || character == '\r';
}

inline std::string_view yaff_trimmed(std::string_view text) {
    while (!text.empty() && yaff_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && yaff_space(text.back())) text.remove_suffix(1);
    return text;
}

inline bool yaff_blank(std::string_view text) { return yaff_trimmed(text).empty(); }
inline bool yaff_comment(std::string_view text) { return !text.empty() && text.front() == '#'; }
inline bool yaff_indented(std::string_view text) {
    return !text.empty() && yaff_space(text.front());
}

inline bool yaff_glyph_row(std::string_view text) {
    return text == "-" || (!text.empty() && text.find_first_not_of(".@") == std::string_view::npos);
}

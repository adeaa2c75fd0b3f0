#pragma once
// The lines of the yaff text format, as its reader and its recogniser see
// them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct Line {
    size_t number = 0;
    std::string_view text;  // without its line end
};

std::vector<Line> lines_of(std::span<const uint8_t> bytes);

// A return too: a line's own end loses one, so no value may end in one.
inline bool is_space(char character) {
    return character == ' ' || character == '\t' || character == '\r';
}

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

inline bool is_blank(std::string_view text) { return trimmed(text).empty(); }
inline bool is_comment(std::string_view text) { return !text.empty() && text.front() == '#'; }
inline bool is_indented(std::string_view text) { return !text.empty() && is_space(text.front()); }

inline bool is_glyph_row(std::string_view text) {
    return text == "-" || (!text.empty() && text.find_first_not_of(".@") == std::string_view::npos);
}

#pragma once
// The factor of a scaling: one fraction per axis, as the user writes it
// ("150", "150%", "3/2", "200x150": width then height), and the rounding
// every scaled length takes.

#include <cstdint>
#include <optional>
#include <string>

// p / q in lowest terms, both positive.
struct Ratio {
    int64_t p = 1;
    int64_t q = 1;
};

struct ScaleFactor {
    Ratio x;  // widths: columns, advances
    Ratio y;  // heights: rows, ascent, descent
};

// Per cent on each axis that a factor may take.
inline constexpr int min_scale_percent = 10;
inline constexpr int max_scale_percent = 1000;

// The factor, or the reason the text is none: a line for a usage error,
// naming the range or suggesting the forms a decimal should take.
struct ParsedFactor {
    std::optional<ScaleFactor> factor;
    std::string error;
};
ParsedFactor parse_scale_factor(const std::string& text);

// round(ratio x value), halves away from zero.
int scale_length(int value, Ratio ratio);

// floor(a / b) and ceil(a / b) for b > 0, whatever a's sign.
inline int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

// The factor as the user may read it back: "150 %", "200 % x 150 %"; a
// fraction that is no whole per cent as "4/3".
std::string factor_text(const ScaleFactor& factor);

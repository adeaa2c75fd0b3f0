/*
 * Turns the user's text for a scaling into one reduced fraction per axis, and applies such
 * fractions to lengths. The text is cut at its first x, each part is read as a percentage or a
 * fraction, and only when both parts can be read is the range tested; a failure comes back as an
 * error line with no factor. The arithmetic is on integers throughout, so comparisons and rounding
 * are exact, and the functions share no state.
 */
#include "fontscale/scale_factor.h"

#include <cctype>
#include <cstdio>
#include <numeric>

namespace {

// Both arguments must be positive: the divisor is then at least 1, and equal factors get equal
// fields, as 150/100 and 3/2 both give 3/2.
Ratio reduced(int64_t p, int64_t q) {
    const int64_t divisor = std::gcd(p, q);
    return {p / divisor, q / divisor};
}

// Digits only, not too many to multiply safely.
std::optional<int64_t> whole_number(const std::string& text) {
    // Nine digits stay below 10^9, so stoll cannot overflow and the later products with 100 or
    // 1000 fit in 64 bits.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoll(text);
}

// "1.5" as the two forms a factor takes: "150 or 3/2". Empty for text that
// is no decimal.
std::string decimal_suggestion(const std::string& text) {
    const size_t point = text.find('.');
    if (point == std::string::npos) return "";
    const std::string whole = text.substr(0, point);
    const std::string fraction = text.substr(point + 1);
    if (fraction.empty() || fraction.size() > 6 || (!whole.empty() && !whole_number(whole)) ||
        !whole_number(fraction))
        return "";
    int64_t denominator = 1;
    for (size_t i = 0; i < fraction.size(); ++i) denominator *= 10;
    const int64_t numerator =
        (whole.empty() ? 0 : *whole_number(whole)) * denominator + *whole_number(fraction);
    if (numerator == 0) return "";
    const Ratio ratio = reduced(numerator, denominator);
    std::string percent;
    // A percentage is offered only where it is whole: 1.5 is 15/10 and gives 150, while for 1.255
    // the division 125500 / 1000 leaves a remainder, so 251/200 stands alone.
    if ((numerator * 100) % denominator == 0)
        percent = std::to_string(numerator * 100 / denominator) + " or ";
    return percent + std::to_string(ratio.p) + "/" + std::to_string(ratio.q);
}

// One axis: "150", "150%" or "3/2".
std::optional<Ratio> axis_ratio(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash != std::string::npos) {
        const auto p = whole_number(text.substr(0, slash));
        const auto q = whole_number(text.substr(slash + 1));
        if (!p || !q || *p == 0 || *q == 0) return std::nullopt;
        return reduced(*p, *q);
    }
    const std::string digits =
        !text.empty() && text.back() == '%' ? text.substr(0, text.size() - 1) : text;
    const auto percent = whole_number(digits);
    if (!percent || *percent == 0) return std::nullopt;
    return reduced(*percent, 100);
}

// Multiplied out, which needs q > 0, so nothing is rounded and both ends are allowed: 1/10
// compares 100 with 10 x 10.
bool within_range(Ratio ratio) {
    return ratio.p * 100 >= min_scale_percent * ratio.q &&
           ratio.p * 100 <= max_scale_percent * ratio.q;
}

std::string range_text() {
    return "from " + std::to_string(min_scale_percent) + " to " +
           std::to_string(max_scale_percent) + " per cent on each axis";
}

std::string ratio_text(Ratio ratio) {
    if ((ratio.p * 100) % ratio.q == 0) return std::to_string(ratio.p * 100 / ratio.q) + " %";
    return std::to_string(ratio.p) + "/" + std::to_string(ratio.q);
}

}  // namespace

ParsedFactor parse_scale_factor(const std::string& text) {
    const size_t cross = text.find('x');
    // Without an x, substr up to npos takes the whole text, so both axes get the same factor. In
    // "150x" the height is empty and is refused.
    const std::string width_text = text.substr(0, cross);
    const std::string height_text = cross == std::string::npos ? text : text.substr(cross + 1);
    const auto x = axis_ratio(width_text);
    const auto y = axis_ratio(height_text);
    if (!x || !y) {
        for (const std::string& part : {width_text, height_text}) {
            const std::string suggestion = decimal_suggestion(part);
            if (!suggestion.empty())
                return {std::nullopt, "factor " + part + " is a decimal: write it as " +
                                          suggestion + " (per cent or a fraction)"};
        }
        return {std::nullopt, "'" + text +
                                  "' is no factor: write a percentage (150), a fraction (3/2) "
                                  "or one of them for each axis (200x150), " +
                                  range_text()};
    }
    if (!within_range(*x) || !within_range(*y))
        return {std::nullopt, "factor " + text + " is outside " + range_text()};
    return {ScaleFactor{*x, *y}, ""};
}

int scale_length(int value, Ratio ratio) {
    const int64_t product = int64_t{value} * ratio.p;
    // Rounded on the magnitude, since integer division truncates toward zero: -2 at 5/4 has the
    // product -10, (20 + 4) / 8 gives 3, and the sign is put back for -3.
    const int64_t magnitude = ((product < 0 ? -product : product) * 2 + ratio.q) / (2 * ratio.q);
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

std::string factor_text(const ScaleFactor& factor) {
    if (factor.x.p == factor.y.p && factor.x.q == factor.y.q) return ratio_text(factor.x);
    return ratio_text(factor.x) + " x " + ratio_text(factor.y);
}

#pragma once
// Rounding to a whole number without the maths library: std::lround is the
// one function of it the tools would call, and loading the library costs
// every run its mapping and relocation at start.

// The nearest whole number, halves away from zero, as std::lround gives it
// for values a long holds. Taking the truncated part away is exact, so the
// comparison with a half is too (value + 0.5 would round 0.49999999999999994
// up).
inline long rounded_to_long(double value) {
    const long whole = static_cast<long>(value);
    const double rest = value - static_cast<double>(whole);
    return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

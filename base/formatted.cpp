/*
 * Measures with one vsnprintf pass and writes with a second; a pass uses up its argument list, so
 * measuring gets a copy.
 */
#include "base/formatted.h"

#include <cstdio>

std::string formatted(const char* format, std::va_list arguments) {
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) return {};
    // The extra character is room for the terminator vsnprintf writes, dropped again below.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.pop_back();
    return text;
}

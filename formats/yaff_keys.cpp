/*
 * Converts between property names and yaff keys, and tells which keys are fields of the font and
 * which names can be keys at all.
 */
#include "formats/yaff_keys.h"

#include <algorithm>
#include <cctype>

namespace {

std::string with_letters(std::string_view text, char from, char to, int (*letter_case)(int)) {
    std::string converted(text);
    // The cast to unsigned char keeps bytes above 127 from reaching the case function as negative
    // values, which it does not allow.
    for (char& character : converted) {
        if (character == from) character = to;
        character = static_cast<char>(letter_case(static_cast<unsigned char>(character)));
    }
    return converted;
}

}  // namespace

// Compares exactly, so a key must have gone through yaff_key first.
bool yaff_key_is_a_field(std::string_view key) {
    static constexpr std::string_view fields[] = {
        yaff_family,  yaff_subfamily, yaff_pixel_size,   yaff_ascent,        yaff_descent,
        yaff_spacing, yaff_encoding,  yaff_left_bearing, yaff_right_bearing, yaff_shift_up};
    return std::find(std::begin(fields), std::end(fields), key) != std::end(fields);
}

std::string yaff_key(std::string_view name) { return with_letters(name, '_', '-', std::tolower); }

// Does not restore lower case or hyphens: "Pixel-Size" comes back as "PIXEL_SIZE".
std::string property_name_of_yaff_key(std::string_view key) {
    return with_letters(key, '-', '_', std::toupper);
}

// An underscore fails here, so names are converted before the test.
bool yaff_is_key(std::string_view key) {
    return !key.empty() && !std::isdigit(static_cast<unsigned char>(key.front())) &&
           std::all_of(key.begin(), key.end(), [](char character) {
               return std::isalnum(static_cast<unsigned char>(character)) || character == '-' ||
                      character == '.';
           });
}

#pragma once
// What the yaff reader and writer agree on: the keys that are the font's
// own fields, and how a carried property's BDF name is a key.

#include <string>
#include <string_view>

// The font's properties and the glyph metrics the writer writes itself. A
// carried property of one of these keys is the same fact, and is left out.
// Where the format's words could be read two ways, the plain reading: the
// style ("Bold") is the subfamily, the code page of the glyphs' own codes
// the encoding, as its iconv name; a glyph's ink box lies left-bearing
// columns right of the origin and shift-up rows above the baseline, and its
// advance is left-bearing + width + right-bearing.
inline constexpr std::string_view yaff_family = "family";
inline constexpr std::string_view yaff_subfamily = "subfamily";
inline constexpr std::string_view yaff_pixel_size = "pixel-size";
inline constexpr std::string_view yaff_ascent = "ascent";
inline constexpr std::string_view yaff_descent = "descent";
inline constexpr std::string_view yaff_spacing = "spacing";
inline constexpr std::string_view yaff_encoding = "encoding";
inline constexpr std::string_view yaff_left_bearing = "left-bearing";
inline constexpr std::string_view yaff_right_bearing = "right-bearing";
inline constexpr std::string_view yaff_shift_up = "shift-up";

bool yaff_key_is_a_field(std::string_view key);

// Keys are compared in lower case with `_` as `-`: COPYRIGHT is `copyright`,
// AVERAGE_WIDTH `average-width`, and back.
std::string yaff_key(std::string_view name);
std::string property_name_of_yaff_key(std::string_view key);

// Whether a key (as yaff_key makes it) reads back as one: letters, digits,
// `-` and `.`, and no digit first, as a code label has. BDF's private
// properties start with `_`, so their keys with `-`.
bool yaff_is_key(std::string_view key);

// The yaff words for the font's spacing, in the order of enum Spacing.
inline constexpr std::string_view yaff_spacings[] = {"proportional", "monospace", "character-cell"};

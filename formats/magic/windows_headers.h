#pragma once
// Where the fields of the Windows font headers lie: a .fnt face's, and the
// DOS and NE executable headers a .fon wraps its faces in.

#include <cstddef>

// Fields of a .fnt header.
enum FntHeaderField : size_t {
    version_at = 0,
    size_at = 2,
    copyright_at = 6,
    type_at = 66,
    points_at = 68,
    vertical_resolution_at = 70,
    horizontal_resolution_at = 72,
    ascent_at = 74,
    internal_leading_at = 76,
    italic_at = 80,
    weight_at = 83,
    charset_at = 85,
    pixel_width_at = 86,
    pixel_height_at = 88,
    pitch_and_family_at = 90,
    average_width_at = 91,
    maximum_width_at = 93,
    first_code_at = 95,
    last_code_at = 96,
    default_code_at = 97,
    break_code_at = 98,
    width_bytes_at = 99,
    face_at = 105,
    bits_offset_at = 113,
    flags_at = 118,
};

inline constexpr size_t fnt_version2_header = 118;
inline constexpr size_t fnt_version3_header = 148;  // FreeType reads this much of either version

inline constexpr size_t dos_header_size = 64;
inline constexpr size_t new_header_at = 0x3C;  // where the DOS header says the NE header lies
inline constexpr size_t ne_header_size = 64;

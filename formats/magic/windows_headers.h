#pragma once
// Where the fields of the Windows font headers lie: a .fnt face's, and the
// DOS and NE executable headers a .fon wraps its faces in.

#include <cstddef>

// Fields of a .fnt header.
enum FntHeaderField : size_t {
    fnt_version_at = 0,
    fnt_size_at = 2,
    fnt_copyright_at = 6,
    fnt_type_at = 66,
    fnt_points_at = 68,
    fnt_vertical_resolution_at = 70,
    fnt_horizontal_resolution_at = 72,
    fnt_ascent_at = 74,
    fnt_internal_leading_at = 76,
    fnt_italic_at = 80,
    fnt_weight_at = 83,
    fnt_charset_at = 85,
    fnt_pixel_width_at = 86,
    fnt_pixel_height_at = 88,
    fnt_pitch_and_family_at = 90,
    fnt_average_width_at = 91,
    fnt_maximum_width_at = 93,
    fnt_first_code_at = 95,
    fnt_last_code_at = 96,
    fnt_default_code_at = 97,
    fnt_break_code_at = 98,
    fnt_width_bytes_at = 99,
    fnt_face_at = 105,
    fnt_bits_offset_at = 113,
    fnt_flags_at = 118,
};

inline constexpr size_t fnt_version2_header = 118;
inline constexpr size_t fnt_version3_header = 148;  // FreeType reads this much of either version

inline constexpr size_t dos_header_size = 64;
inline constexpr size_t new_header_at = 0x3C;  // where the DOS header says the NE header lies
inline constexpr size_t ne_header_size = 64;

#pragma once
// What can be said of a loaded font: the facts vtfont info reports, from
// the font library's own view of the font.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FontReport {
    std::string file;
    bool full_set = false;
    int first_code = 0, last_code = 0;
    int row_bytes = 0, slot_rows = 0, slot_bytes = 0;
    uint64_t file_bytes = 0;
    uint64_t trailing_bytes = 0;  // after the last block
    bool fixed_pitch = false;     // every glyph that is not empty as wide as the others
    int min_width = 0, max_width = 0;
    int min_height = 0, max_height = 0;
    int tallest_code = 0;
    int baseline_drop = 0;
    bool glyph_65_has_ink = false;
    std::vector<int> empty_codes;           // width 0
    std::vector<int> ink_past_width_codes;  // ink in the columns after the width
    // vtb2vtm's common size: the widest and tallest glyph over every code,
    // empty ones included, 127 left out.
    int common_width = 0, common_height = 0;
    bool converts = false;
    // The smallest vtzoom factor at which a glyph's scaled ink is clipped to
    // its cell; none up to 1848.
    std::optional<int> clipped_from_factor;
};

// The report of the font just loaded from file.
FontReport report_loaded_font(const std::string& file);

std::string report_text(const FontReport& report);
std::string report_json(const FontReport& report);

#pragma once
// Where the glyph sheet's writer puts each glyph and where its reader finds
// it: the rows of 16 characters and the text chunks' keys.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/bitmap_font.h"

inline constexpr int sheet_columns = 16;

// The text chunks' keys (see png_sheet.h).
inline constexpr const char* sheet_version_key = "Glyph sheet";
inline constexpr const char* sheet_version = "1";
inline constexpr const char* cell_key = "Cell";
inline constexpr const char* origin_key = "Origin";
inline constexpr const char* baseline_key = "Baseline";
inline constexpr const char* grid_key = "Grid";
inline constexpr const char* characters_key = "Characters";
inline constexpr const char* codes_key = "Codes";
inline constexpr const char* advances_key = "Advances";
inline constexpr const char* ink_boxes_key = "Ink boxes";
inline constexpr const char* ascent_key = "Ascent";
inline constexpr const char* descent_key = "Descent";
inline constexpr const char* pixel_size_key = "Pixel size";
inline constexpr const char* family_key = "Family";
inline constexpr const char* style_key = "Style";
inline constexpr const char* spacing_key = "Spacing";
inline constexpr const char* code_page_key = "Code page";
inline constexpr const char* property_prefix = "Property ";

// The Spacing values by name.
inline constexpr const char* spacing_names[] = {"proportional", "monospaced", "character cell"};

// The sheet's glyph areas: every glyph's area is `area_width` x
// `area_height` pixels with its origin `origin` columns from the left and
// the baseline under row `baseline` - 1.
struct SheetGrid {
    int area_width = 0, area_height = 0;
    int origin = 0, baseline = 0;
    int left = 0, top = 0;            // the first area's top-left pixel
    int pitch_x = 0, pitch_y = 0;     // from one cell to the next
    std::vector<int32_t> row_starts;  // the first character of each row, ascending
};

// The rows of 16 that hold the characters, ascending.
std::vector<int32_t> sheet_row_starts(const std::vector<int32_t>& characters);

// The top-left pixel of the area of that character, which must lie in one
// of the grid's rows.
void sheet_area_of(const SheetGrid& grid, int32_t character, int& x, int& y);

// A character as the sheet names it ("U+0041"), and back: false for text
// that is no Unicode scalar value so written.
std::string sheet_character_name(int32_t character);
bool sheet_character_value(const std::string& text, int32_t& character);

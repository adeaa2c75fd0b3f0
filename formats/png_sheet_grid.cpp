/*
 * Maps characters to places on the sheet and to their written names, so that writer and reader
 * agree on both. The row starts made by the first function must be in the grid before an area is
 * looked up.
 */
#include "formats/png_sheet_grid.h"

#include <algorithm>
#include <cstdio>

std::vector<int32_t> sheet_row_starts(const std::vector<int32_t>& characters) {
    std::vector<int32_t> starts;
    // The division rounds down to a multiple of 16: 65 gives 64, and so does 79.
    for (const int32_t character : characters)
        starts.push_back(character / sheet_columns * sheet_columns);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

void sheet_area_of(const SheetGrid& grid, int32_t character, int& x, int& y) {
    const int32_t start = character / sheet_columns * sheet_columns;
    // The search needs ascending starts; a missing row would yield a neighbour's place.
    const auto row = std::lower_bound(grid.row_starts.begin(), grid.row_starts.end(), start) -
                     grid.row_starts.begin();
    x = grid.left + (character - start) * grid.pitch_x;
    y = grid.top + static_cast<int>(row) * grid.pitch_y;
}

std::string sheet_character_name(int32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

bool sheet_character_value(const std::string& text, int32_t& character) {
    // Four to six digits are taken, so the value stays within 24 bits and cannot overflow.
    if (text.size() < 6 || text.size() > 8 || text.compare(0, 2, "U+") != 0) return false;
    int32_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + digit;
    }
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    character = value;
    return true;
}

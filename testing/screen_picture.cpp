/*
 * Maps the RGB pixels of a screen image back to palette indices and prints them as text, one
 * character a pixel.
 */
#include "testing/screen_picture.h"

#include "graphics/mode_table.h"
#include "pc/adapter.h"

int colour_index_of(const uint8_t* rgb) {
    for (int i = 0; i < 16; ++i) {
        bool same = true;
        // The palette holds DAC values, so each is converted to eight bits before it is compared.
        for (int c = 0; c < 3; ++c)
            same = same && rgb[c] == dac_eight_bit(standard_palette[3 * i + c]);
        if (same) return i;
    }
    return -1;
}

std::vector<std::string> picture_rows(const ScreenImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            // Pixels are three bytes each, rows without padding.
            const int index =
                colour_index_of(&image.rgb[(static_cast<size_t>(y) * image.width + x) * 3]);
            row += index == 0 ? '.' : index < 0 ? '?' : "0123456789ABCDEF"[index];
        }
        rows.push_back(row);
    }
    return rows;
}

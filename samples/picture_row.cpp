/*
 * Places pictures from left to right, their tops aligned, in one image of palette indices. The
 * size is worked out first, the whole area is filled with the background, and each picture is then
 * copied over it pixel by pixel. All share one palette that grows as colours are met, up to the
 * 256 an index byte can tell apart.
 */
#include "samples/picture_row.h"

#include <algorithm>

#include "formats/format_error.h"

namespace {

// Pixels lie row by row, four bytes each: with a width of 10, x = 3 and y = 2 start at 4 * (2 * 10
// + 3) = 92.
PngColour colour_at(const RgbaImage& picture, int x, int y) {
    const auto at =
        4 * (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x));
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

bool same_colour(const PngColour& a, const PngColour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// The colour's index in the palette, added where new.
uint8_t palette_index(std::vector<PngColour>& palette, const PngColour& colour) {
    const auto found = std::find_if(palette.begin(), palette.end(),
                                    [&](const PngColour& c) { return same_colour(c, colour); });
    if (found != palette.end()) return static_cast<uint8_t>(found - palette.begin());
    // Tested after the search, so a full palette still serves the colours it holds; only a 257th
    // fails.
    if (palette.size() == 256) throw FormatError("more than 256 colours in the pictures");
    palette.push_back(colour);
    return static_cast<uint8_t>(palette.size() - 1);
}

}  // namespace

PaletteImage picture_row(const std::vector<RgbaImage>& pictures, int gap) {
    // The first picture needs a pixel because its top left one gives the background. Later
    // pictures may be empty.
    if (pictures.empty() || pictures.front().width == 0 || pictures.front().height == 0)
        throw FormatError("no picture to place");
    PaletteImage row;
    for (const RgbaImage& picture : pictures) {
        row.width += picture.width;
        row.height = std::max(row.height, picture.height);
    }
    // Gaps lie only between pictures: widths 10 and 20 with a gap of 16 make 46, and the second
    // picture starts at 26.
    row.width += gap * static_cast<int>(pictures.size() - 1);
    // The palette is still empty here, so the background becomes index 0. It shows in the gaps and
    // below shorter pictures.
    row.indices.assign(static_cast<size_t>(row.width) * static_cast<size_t>(row.height),
                       palette_index(row.palette, colour_at(pictures.front(), 0, 0)));
    int left = 0;
    for (const RgbaImage& picture : pictures) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                row.indices[static_cast<size_t>(y) * static_cast<size_t>(row.width) +
                            static_cast<size_t>(left + x)] =
                    palette_index(row.palette, colour_at(picture, x, y));
        left += picture.width + gap;
    }
    return row;
}

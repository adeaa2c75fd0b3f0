/*
 * Narrows a list of strikes to one, first by face and then by size, and throws FormatError when
 * none or several remain. The refusals name the values still open to the user, which distinct
 * sorts and rids of repeats before listed joins them. A format of one size goes through the same
 * selection with a list of one, so it refuses in the same words.
 */
#include "formats/strike_list.h"

#include <algorithm>
#include <string>

#include "formats/font_format.h"
#include "formats/format_error.h"

namespace {

// std::unique drops only equal neighbours, so the values are sorted first.
std::vector<int> distinct(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// "13", "13 and 16", "13, 16 and 20"
std::string listed(const std::vector<int>& all) {
    const std::vector<int> values = distinct(all);
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += i + 1 == values.size() ? " and " : ", ";
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int> sizes_of(const std::vector<Strike>& strikes) {
    std::vector<int> sizes;
    for (const Strike& strike : strikes) sizes.push_back(strike.pixels);
    return sizes;
}

// match is a plain function pointer, so the lambdas passed in capture nothing and get the wanted
// number as value.
std::vector<Strike> matching(const std::vector<Strike>& strikes, bool (*match)(const Strike&, int),
                             int value) {
    std::vector<Strike> found;
    std::copy_if(strikes.begin(), strikes.end(), std::back_inserter(found),
                 [&](const Strike& strike) { return match(strike, value); });
    return found;
}

}  // namespace

Strike chosen_strike(const std::vector<Strike>& strikes, const StrikeChoice& choice) {
    if (strikes.empty()) throw FormatError("it has no bitmap strike; only bitmap fonts are read");
    std::vector<Strike> left = strikes;
    if (choice.face >= 0) {
        left = matching(
            left, [](const Strike& s, int face) { return s.face == face; }, choice.face);
        if (left.empty()) {
            std::vector<int> faces;
            for (const Strike& strike : strikes) faces.push_back(strike.face);
            throw FormatError("it has no face " + std::to_string(choice.face) +
                              " with a bitmap strike; its faces: " + listed(faces));
        }
    }
    if (choice.size >= 0) {
        std::vector<Strike> sized = matching(
            left, [](const Strike& s, int size) { return s.pixels == size; }, choice.size);
        // A height counts only when no strike has that pixel size: of strikes 13 (height 15) and
        // 16 (height 19), size 19 finds the second by its height.
        if (sized.empty())
            sized = matching(
                left, [](const Strike& s, int size) { return s.height == size; }, choice.size);
        if (sized.empty())
            throw FormatError("it has no strike of " + std::to_string(choice.size) +
                              " pixels; its sizes: " + listed(sizes_of(left)) + " pixels");
        left = sized;
    }
    if (left.size() == 1) return left.front();
    const std::vector<int> sizes = distinct(sizes_of(left));
    // Several sizes are reported before several faces, so a user who named neither is asked for
    // the size first.
    if (sizes.size() > 1)
        throw FormatError("it has " + std::to_string(sizes.size()) + " sizes, " + listed(sizes) +
                          " pixels: choose one with --size");
    std::vector<int> faces;
    for (const Strike& strike : left) faces.push_back(strike.face);
    throw FormatError("it has " + std::to_string(left.size()) + " faces with a strike of " +
                      std::to_string(left.front().pixels) + " pixels, " + listed(faces) +
                      ": choose one with --face");
}

void check_single_strike(const BitmapFont& font, const ReadOptions& options) {
    if (font.glyphs.empty()) return;
    // The first glyph's height serves as both pixels and height, so the fallback on height accepts
    // no second size. The strike returned is dropped; only the throw matters.
    const int rows = font.glyphs.front().height;
    chosen_strike({{0, 0, rows, rows}}, {options.size, options.face});
}

#include "formats/hex_writer.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/code_text.h"
#include "formats/source_font.h"

namespace {

constexpr int cell_rows = 16;
constexpr int rows_above_baseline = 14;

}  // namespace

std::string hex_font_text(const ExportFont& font) {
    std::vector<std::pair<int32_t, std::string>> lines;
    for (int code = 0; code < 256; ++code) {
        const ExportGlyph& glyph = font.glyphs[code];
        if (glyph.width == 0) continue;
        if (glyph.width != 8 && glyph.width != 16)
            throw FormatError("the glyph of code " + code_text(code) + " is " +
                              std::to_string(glyph.width) +
                              " pixels wide; a .hex glyph is 8 or 16");
        // The image's bottom row is baseline_drop rows under the baseline.
        const int bottom = rows_above_baseline - 1 + font.baseline_drop;
        const int top = bottom - glyph.height + 1;
        if (glyph.height > 0 && (top < 0 || bottom >= cell_rows))
            throw FormatError("the glyph of code " + code_text(code) +
                              " does not fit a .hex cell: it reaches " +
                              std::to_string(glyph.height - font.baseline_drop) +
                              " rows above its baseline and " + std::to_string(font.baseline_drop) +
                              " below (at most 14 and 2)");
        const int32_t character = font.page.characters[code];
        if (character < 0) continue;
        const size_t stride = static_cast<size_t>(glyph.width / 8);
        std::vector<uint8_t> cell(stride * cell_rows, 0);
        for (int row = 0; row < glyph.height; ++row)
            std::copy_n(glyph.image.begin() + static_cast<long>(row * stride), stride,
                        cell.begin() + static_cast<long>((top + row) * static_cast<int>(stride)));
        char code_digits[16];
        std::snprintf(code_digits, sizeof code_digits, "%04X:", character);
        std::string line = code_digits;
        for (const uint8_t byte : cell) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "%02X", byte);
            line += digits;
        }
        lines.emplace_back(character, line + "\n");
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [character, line] : lines) text += line;
    return text;
}

/*
 * Describes a BitmapFont for vtfont info, as labelled lines or as one JSON object. Both forms take
 * their counts, ranges and extremes from facts_of and their baseline from imported_baseline, so
 * the two agree; the remaining values are read straight from the font. A figure added to one form
 * has to be added to the other by hand.
 */
#include "vtfont/table_font_report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "base/grouped.h"
#include "formats/code_placement.h"
#include "vtfont/vtb_baseline_text.h"

namespace {

// The ranges are inclusive, ascending and never touch each other. For a font without glyphs every
// figure stays 0 and ranges stays empty.
struct Facts {
    size_t characters = 0;
    std::vector<std::pair<int32_t, int32_t>> ranges;  // first and last character
    int min_height = 0, max_height = 0;
    int min_advance = 0, max_advance = 0;
};

Facts facts_of(const BitmapFont& font) {
    Facts facts;
    std::vector<int32_t> characters;
    // The first glyph sets both ends of each span. Starting from the zeros in Facts would hold the
    // minimums at 0 for a font whose smallest glyph is 5 rows high.
    bool first = true;
    for (const BitmapGlyph& glyph : font.glyphs) {
        // A negative character marks a glyph without one: it is left out of the count and the
        // ranges, but its height and advance still count below.
        if (glyph.character >= 0) characters.push_back(glyph.character);
        if (first) {
            facts.min_height = facts.max_height = glyph.height;
            facts.min_advance = facts.max_advance = glyph.advance;
            first = false;
        }
        facts.min_height = std::min(facts.min_height, glyph.height);
        facts.max_height = std::max(facts.max_height, glyph.height);
        facts.min_advance = std::min(facts.min_advance, glyph.advance);
        facts.max_advance = std::max(facts.max_advance, glyph.advance);
    }
    // Sorting comes first because std::unique drops only neighbouring duplicates, and the ranges
    // below need ascending order. Two glyphs of one character thus count once.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    facts.characters = characters.size();
    // Extends the last range when the character follows it directly, else opens a new one: 65, 66,
    // 67, 97 gives (65, 67) and (97, 97). The + 1 cannot overflow, as no character comes after the
    // largest int32_t.
    for (const int32_t character : characters)
        if (!facts.ranges.empty() && facts.ranges.back().second + 1 == character)
            facts.ranges.back().second = character;
        else
            facts.ranges.emplace_back(character, character);
    return facts;
}

const char* spacing_name(Spacing spacing) {
    return spacing == Spacing::character_cell ? "character cell"
           : spacing == Spacing::monospaced   ? "monospaced"
                                              : "proportional";
}

// At least four hexadecimal digits, more when needed: 65 gives U+0041, 0x1F600 gives U+1F600.
// Eight digits, the most possible, still fit the buffer.
std::string unicode_text(int32_t character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

std::string range_text(const std::pair<int32_t, int32_t>& range) {
    return range.first == range.second
               ? unicode_text(range.first)
               : unicode_text(range.first) + "-" + unicode_text(range.second);
}

std::string span_text(int low, int high) {
    return low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
}

// Where `vtfont import` of the font, without options, puts the baseline.
VtbBaseline imported_baseline(const BitmapFont& font) {
    // ISO-8859-1 is the default that import's help gives for --encoding; the two must stay the
    // same, or info would report a baseline that a plain import does not produce.
    const BitmapFont placed = placed_on_codes(font, *code_page("ISO-8859-1"), false);
    return vtb_baseline(placed, vtb_needs_full_set(placed));
}

}  // namespace

std::string table_font_text(const std::string& file, const BitmapFont& font) {
    const Facts facts = facts_of(font);
    std::string text = file + "\n";
    // Values start in column 19 after two spaces and a label padded to 16. Only the label passes
    // through the fixed buffer, so a long list of ranges is not cut.
    auto line = [&text](const char* label, const std::string& value) {
        char start[32];
        std::snprintf(start, sizeof start, "  %-16s", label);
        text += start + value + "\n";
    };
    line("glyphs:", grouped(font.glyphs.size()));
    line("characters:", grouped(facts.characters));
    std::string ranges;
    for (const auto& range : facts.ranges) {
        if (!ranges.empty()) ranges += ' ';
        ranges += range_text(range);
    }
    line("ranges:", ranges.empty() ? "none" : ranges);
    line("ascent:", std::to_string(font.ascent));
    line("descent:", std::to_string(font.descent));
    line("VTB baseline:", vtb_baseline_text(imported_baseline(font)));
    line("pixel size:", std::to_string(font.pixel_size));
    line("ink heights:", span_text(facts.min_height, facts.max_height));
    line("advances:", span_text(facts.min_advance, facts.max_advance));
    line("spacing:", spacing_name(font.spacing));
    // Drops the last line's newline, so the text ends without one, as the JSON form does.
    text.pop_back();
    return text;
}

std::string table_font_json(const std::string& file, const BitmapFont& font) {
    const Facts facts = facts_of(font);
    // Made an array explicitly so that a font without characters gives [] and not null. Each range
    // becomes a pair of numbers, such as [65,67].
    nlohmann::ordered_json ranges = nlohmann::ordered_json::array();
    for (const auto& range : facts.ranges) ranges.push_back({range.first, range.second});
    const nlohmann::ordered_json json = {
        {"file", file},
        {"glyphs", font.glyphs.size()},
        {"characters", facts.characters},
        {"ranges", ranges},
        {"ascent", font.ascent},
        {"descent", font.descent},
        {"vtb_baseline_rows_up", imported_baseline(font).rows_up},
        {"pixel_size", font.pixel_size},
        {"min_ink_height", facts.min_height},
        {"max_ink_height", facts.max_height},
        {"min_advance", facts.min_advance},
        {"max_advance", facts.max_advance},
        {"spacing", spacing_name(font.spacing)},
    };
    return json.dump();
}

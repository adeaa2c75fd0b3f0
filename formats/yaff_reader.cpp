// The yaff reader. Where the format leaves a reading open, the plain one is
// taken: labels are codes (a number: 65, 0x41, 0o101), characters (u+0041,
// 'A') or tags (a quoted or bare name); a label of several characters (a
// sequence such as u+0041, u+0301) is refused, as the font holds one glyph a
// character; a glyph of tags only has no key this font can find it by and
// is passed over; keys are compared in lower case with `_` as `-`; the
// font-level left-bearing, right-bearing and shift-up are the defaults of
// glyphs without their own; keys of no field of the font are carried as
// properties under their BDF names.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_text.h"
#include "base/grouped.h"
#include "formats/magic/yaff_lines.h"
#include "formats/utf8.h"
#include "formats/yaff_format.h"
#include "formats/yaff_keys.h"

namespace {

// The highest code point Unicode has. checked_key also compares its limit with this one to choose
// the wording of its refusal.
constexpr int32_t last_character = 0x10FFFF;

// Ends the read by throwing, so nothing after a failed check runs: checked_key can dereference its
// optional right after the test.
[[noreturn]] void refuse(size_t line, const std::string& what) {
    throw FormatError("line " + std::to_string(line) + ": " + what);
}

// A line at the left margin and the indented lines under it.
struct Entry {
    YaffLine head;
    std::vector<YaffLine> block;  // blank lines inside it kept, trailing ones not
};

// Groups the lines under their heads in file order. Comments are dropped before anything else is
// asked of them, so a block goes on past one.
std::vector<Entry> entries_of(const std::vector<YaffLine>& lines) {
    std::vector<Entry> entries;
    for (const YaffLine& line : lines) {
        if (yaff_comment(line.text)) continue;
        if (yaff_blank(line.text)) {
            // Blank lines ahead of a block's first line are dropped, so a block never begins
            // blank; property_value and the test for a drawn glyph in read_yaff rely on that.
            // Later ones are kept for now, as more indented lines may follow.
            if (!entries.empty() && !entries.back().block.empty())
                entries.back().block.push_back(line);
        } else if (yaff_indented(line.text)) {
            if (entries.empty()) refuse(line.number, "an indented line before any label or key");
            entries.back().block.push_back(line);
        } else {
            entries.push_back({line, {}});
        }
    }
    // Only once all lines are in is it known which blank lines were trailing.
    for (Entry& entry : entries)
        while (!entry.block.empty() && yaff_blank(entry.block.back().text)) entry.block.pop_back();
    return entries;
}

// A bare name may label a glyph or name a property. label_of gives both as key, and read_yaff
// makes it a tag once it has seen the block.
enum class LabelKind { code, character, tag, key };

struct Label {
    LabelKind kind = LabelKind::key;
    int32_t value = 0;       // the code or character
    std::string_view text;   // the key, for a key
    std::string_view after;  // what follows the colon, trimmed
};

// The whole text must be digits of the base: 12x gives nothing. At most 12 digits are taken,
// leading zeros counted; twelve hex digits are 48 bits, so the value can't overflow.
std::optional<int64_t> number_of(std::string_view digits, int base) {
    int64_t value = 0;
    // from_chars would take a minus sign too.
    if (digits.empty() || digits.size() > 12 || digits.front() == '-') return std::nullopt;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

int32_t checked_key(std::optional<int64_t> value, int64_t largest, std::string_view text,
                    size_t line) {
    if (!value) refuse(line, "the label " + std::string(text) + " is no number");
    if (*value > largest)
        refuse(line, "the label " + std::string(text) + " lies above " +
                         (largest == last_character ? "U+10FFFF" : code_text(INT32_MAX)));
    // number_of gives nothing below 0 and the limits passed are at most INT32_MAX, so the cast
    // keeps the number.
    return static_cast<int32_t>(*value);
}

Label code_or_character(std::string_view name, size_t line) {
    // A sequence would fail as a number further down too; testing for the comma first gives the
    // real reason.
    if (name.find(',') != std::string_view::npos)
        refuse(line, "the label " + std::string(name) +
                         " is a sequence of characters; a glyph here stands for one");
    // Lower case is for the prefixes, so U+0041 and 0X41 are read as well. Refusals still quote
    // the label as the file has it.
    std::string lower(name);
    for (char& character : lower)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    const std::string_view text = lower;
    if (text.starts_with("u+"))
        return {LabelKind::character,
                checked_key(number_of(text.substr(2), 16), last_character, name, line),
                {},
                {}};
    if (text.starts_with("0x"))
        return {LabelKind::code,
                checked_key(number_of(text.substr(2), 16), INT32_MAX, name, line),
                {},
                {}};
    if (text.starts_with("0o"))
        return {LabelKind::code,
                checked_key(number_of(text.substr(2), 8), INT32_MAX, name, line),
                {},
                {}};
    // Without a prefix the digits are decimal, even after a leading zero: 0101 is 101, not 65.
    return {LabelKind::code, checked_key(number_of(text, 10), INT32_MAX, name, line), {}, {}};
}

// A quoted label: 'A' one character, "name" a tag. `quoted` starts at the
// opening quote; the result's `after` is the rest after the closing one.
Label quoted_label(std::string_view quoted, size_t line) {
    const char quote = quoted.front();
    // The search starts at index 2, so the character after the opening quote is content even if it
    // is a quote itself: ''' is the character '. For 'A': the close is at 2, one byte lies inside
    // and the colon is left in after.
    const size_t close = quoted.find(quote, 2);
    if (close == std::string_view::npos) refuse(line, "a label without its closing quote");
    const std::string_view inside = quoted.substr(1, close - 1);
    Label label{LabelKind::tag, 0, inside, quoted.substr(close + 1)};
    if (quote == '\'') {
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(inside.data()),
                                             inside.size());
        const Utf8Character character = utf8_character(bytes, 0);
        if (character.length == 0) refuse(line, "the quoted label is no UTF-8 character");
        // Lengths are in bytes, and one character must fill the quotes: a letter followed by a
        // combining accent is two and is refused.
        if (character.length != inside.size())
            refuse(line, "the label '" + std::string(inside) +
                             "' is a sequence of characters; a glyph here stands for one");
        label.kind = LabelKind::character;
        label.value = character.value;
    }
    return label;
}

// Reads the head of an entry. The text must not be empty, as its first character is looked at
// straight away; entries_of makes no entry of a blank line.
Label label_of(std::string_view text, size_t line) {
    Label label;
    if (text.front() == '\'' || text.front() == '"') {
        label = quoted_label(text, line);
        if (label.after.empty() || label.after.front() != ':')
            refuse(line, "no colon after the quoted label");
        label.after = yaff_trimmed(label.after.substr(1));
    } else {
        // The first colon splits the line, so a property's value may hold colons of its own.
        const size_t colon = text.find(':');
        if (colon == std::string_view::npos) refuse(line, "no colon after the label or key");
        const std::string_view name = yaff_trimmed(text.substr(0, colon));
        label.after = yaff_trimmed(text.substr(colon + 1));
        if (name.empty()) refuse(line, "nothing before the colon");
        // No key may start with a digit, so this test takes no property away. A name such as
        // underline has no + after its u and stays a key.
        if (std::isdigit(static_cast<unsigned char>(name.front())) ||
            ((name[0] == 'u' || name[0] == 'U') && name.size() > 1 && name[1] == '+')) {
            // Set aside because the assignment below replaces the whole label, after included.
            const std::string_view after = label.after;
            label = code_or_character(name, line);
            label.after = after;
        } else if (!yaff_is_key(yaff_key(name))) {
            refuse(line, "'" + std::string(name) + "' is no key (letters, digits, '-', '_', '.')");
        } else {
            label.text = name;
        }
    }
    if (label.kind != LabelKind::key && !label.after.empty())
        refuse(line, "text after a glyph's label");
    return label;
}

struct Metric {
    // Unset differs from 0: a glyph that states shift-up 0 keeps it even where the font's default
    // is -2.
    std::optional<int> left_bearing, right_bearing, shift_up;
};

// Takes off one minus sign itself, as number_of accepts none; --5 leaves -5 and is refused. The
// limit of a million either way keeps the sum of two bearings far inside an int.
int metric_value(std::string_view text, size_t line) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    const std::optional<int64_t> value = number_of(digits, 10);
    if (!value || *value > 1000000)
        refuse(line, "'" + std::string(text) + "' is no metric in pixels");
    return static_cast<int>(text.starts_with('-') ? -*value : *value);
}

// Sets the metric the key names, if it names one.
void take_metric(Metric& metric, std::string_view key, std::string_view value, size_t line) {
    if (key == yaff_left_bearing) metric.left_bearing = metric_value(value, line);
    if (key == yaff_right_bearing) metric.right_bearing = metric_value(value, line);
    if (key == yaff_shift_up) metric.shift_up = metric_value(value, line);
}

struct ParsedGlyph {
    // Filled by read_yaff from the labels above the glyph; both stay empty when these are tags
    // only.
    std::vector<int32_t> characters, codes;
    BitmapGlyph glyph;  // its pixels; keys, place and advance from the metrics
    Metric metric;
    // The first line of the block, for the refusals place_glyphs makes once the entries are gone.
    size_t line = 0;
};

// The block must not be empty. Its rows come first, up to a line that is no row; after them only
// blank lines and lines with a key and colon are accepted.
ParsedGlyph glyph_of(const std::vector<YaffLine>& block) {
    ParsedGlyph parsed;
    parsed.line = block.front().number;
    BitmapGlyph& glyph = parsed.glyph;
    std::vector<std::string_view> rows;
    size_t at = 0;
    for (; at < block.size() && yaff_glyph_row(yaff_trimmed(block[at].text)); ++at)
        rows.push_back(yaff_trimmed(block[at].text));
    if (rows.empty()) refuse(parsed.line, "a glyph's label with no rows of '.' and '@' under it");
    // A lone - is a glyph without pixels: width, height and bits stay as a new BitmapGlyph has
    // them.
    if (rows.size() > 1 || rows.front() != "-") {
        glyph.width = static_cast<int>(rows.front().size());
        glyph.height = static_cast<int>(rows.size());
        // All bits start at 0, so only the @ pixels need setting. Width and height must be set
        // before this, as the size is worked out from the glyph.
        glyph.bits.assign(static_cast<size_t>(glyph_row_bytes(glyph) * glyph.height), 0);
        for (size_t row = 0; row < rows.size(); ++row) {
            // The rows were taken from the start of the block without a gap, so block[row] is the
            // line of this row.
            if (rows[row].size() != rows.front().size())
                refuse(block[row].number, "a row of " + std::to_string(rows[row].size()) +
                                              " pixels in a glyph of rows of " +
                                              std::to_string(rows.front().size()));
            // The leftmost pixel is the highest bit of its byte: column 10 falls in byte 1 of the
            // row, as 0x80 >> 2 = 0x20.
            for (size_t column = 0; column < rows[row].size(); ++column)
                if (rows[row][column] == '@')
                    glyph.bits[row * static_cast<size_t>(glyph_row_bytes(glyph)) + column / 8] |=
                        static_cast<uint8_t>(0x80 >> column % 8);
        }
    }
    for (; at < block.size(); ++at) {
        const std::string_view text = yaff_trimmed(block[at].text);
        if (text.empty()) continue;
        const size_t colon = text.find(':');
        if (yaff_glyph_row(text) || colon == std::string_view::npos)
            refuse(block[at].number,
                   "glyph rows or a line without a colon after the glyph's "
                   "properties");
        // A key that names none of the three metrics is passed over without a refusal.
        take_metric(parsed.metric, yaff_key(yaff_trimmed(text.substr(0, colon))),
                    yaff_trimmed(text.substr(colon + 1)), block[at].number);
    }
    return parsed;
}

std::string property_value(std::string_view after, const std::vector<YaffLine>& block,
                           size_t line) {
    if (!block.empty() && !after.empty())
        refuse(block.front().number, "indented lines under a property that has its value on line " +
                                         std::to_string(line));
    if (block.empty()) {
        // One pair of quotes comes off, which lets a value be empty or keep spaces at its ends.
        // The size test stops a single quote from counting as both.
        if (after.size() >= 2 && after.front() == '"' && after.back() == '"')
            after = after.substr(1, after.size() - 2);
        return std::string(after);
    }
    std::string value;
    for (const YaffLine& each : block) {
        // The first line is never blank, so the value is empty only before it. Lines a, blank and
        // b give a, two newlines and b, which keeps the blank line.
        if (!value.empty()) value += '\n';
        value += yaff_trimmed(each.text);
    }
    return value;
}

struct Reading {
    BitmapFont font;
    Metric defaults;
    std::vector<ParsedGlyph> glyphs;
    // These tell a stated value from a missing one, so that complete_metrics leaves a stated 0
    // alone.
    bool spacing_given = false;
    bool ascent_given = false, descent_given = false, pixel_size_given = false;
};

int font_number(std::string_view value, size_t line) {
    const int number = metric_value(value, line);
    if (number < 0) refuse(line, "'" + std::string(value) + "' is below 0");
    return number;
}

// A field given twice keeps its later value, while a carried property is added each time it is
// met.
void take_property(Reading& reading, std::string_view name, std::string value, size_t line) {
    const std::string key = yaff_key(name);
    BitmapFont& font = reading.font;
    if (key == yaff_family) {
        font.family = std::move(value);
    } else if (key == yaff_subfamily) {
        font.style = std::move(value);
    } else if (key == yaff_encoding) {
        font.code_page = std::move(value);
    } else if (key == yaff_ascent) {
        font.ascent = font_number(value, line);
        reading.ascent_given = true;
    } else if (key == yaff_descent) {
        font.descent = font_number(value, line);
        reading.descent_given = true;
    } else if (key == yaff_pixel_size) {
        font.pixel_size = font_number(value, line);
        reading.pixel_size_given = true;
    } else if (key == yaff_spacing) {
        // A multi-cell font's glyphs are one or two cells wide: of several advances.
        const auto known = std::find(std::begin(yaff_spacings), std::end(yaff_spacings), value);
        // The position in yaff_spacings is the enum's value, so the two must keep the same order.
        if (known != std::end(yaff_spacings))
            font.spacing = static_cast<Spacing>(known - std::begin(yaff_spacings));
        else if (value == "multi-cell")
            font.spacing = Spacing::proportional;
        else
            refuse(line, "the spacing '" + value +
                             "' is none of proportional, monospace, "
                             "character-cell and multi-cell");
        reading.spacing_given = true;
    } else if (key == yaff_left_bearing || key == yaff_right_bearing || key == yaff_shift_up) {
        // Only noted here; place_glyphs applies the defaults after the last line, so they also
        // hold for glyphs drawn above them.
        take_metric(reading.defaults, key, value, line);
    } else {
        font.properties.emplace_back(property_name_of_yaff_key(key), std::move(value));
    }
}

// The file's glyphs as the font's, one for each character and code, in the
// file's order; a character or code met again keeps its first glyph.
void place_glyphs(Reading& reading, size_t file_bytes) {
    // Labels may share one glyph many times over; the bitmaps may not outgrow
    // the file by much.
    const size_t bitmap_budget = 4 * file_bytes + (1 << 20);
    size_t bitmap_bytes = 0;
    std::set<int32_t> characters, codes;
    for (ParsedGlyph& parsed : reading.glyphs) {
        BitmapGlyph& glyph = parsed.glyph;
        const Metric& metric = parsed.metric;
        const Metric& defaults = reading.defaults;
        // The glyph's own metric comes first, then the font's, then 0. A left bearing of 1, a
        // width of 5 and a right bearing of 1 make an advance of 7.
        glyph.left = metric.left_bearing.value_or(defaults.left_bearing.value_or(0));
        glyph.bottom = metric.shift_up.value_or(defaults.shift_up.value_or(0));
        glyph.advance = glyph.left + glyph.width +
                        metric.right_bearing.value_or(defaults.right_bearing.value_or(0));
        if (glyph.advance < 0)
            refuse(parsed.line, "the glyph's bearings make an advance of " +
                                    std::to_string(glyph.advance) + " pixels");
        // insert fails for a key seen before, under an earlier glyph or twice under this one, and
        // that key is dropped. Characters and codes have a set each, so u+0041 and 0x41 don't
        // collide.
        std::erase_if(parsed.characters,
                      [&](int32_t key) { return !characters.insert(key).second; });
        std::erase_if(parsed.codes, [&](int32_t key) { return !codes.insert(key).second; });
        // A font glyph holds one character and one code, so they are paired by position:
        // characters 65 and 97 with the code 65 make two glyphs, the second without a code. With
        // no keys left there are no copies.
        const size_t copies = std::max(parsed.characters.size(), parsed.codes.size());
        for (size_t copy = 0; copy < copies; ++copy) {
            // Counted before the copy is made, so the refusal comes before the memory is taken.
            bitmap_bytes += glyph.bits.size();
            if (bitmap_bytes > bitmap_budget)
                refuse(parsed.line, "the labels share glyphs into more than " +
                                        grouped(bitmap_budget) + " bytes of bitmaps");
            BitmapGlyph& placed = reading.font.glyphs.emplace_back(glyph);
            placed.character = copy < parsed.characters.size() ? parsed.characters[copy] : no_key;
            placed.code = copy < parsed.codes.size() ? parsed.codes[copy] : no_key;
        }
    }
}

// What the file leaves unsaid, from the glyphs.
void complete_metrics(Reading& reading) {
    BitmapFont& font = reading.font;
    int top = 0, drop = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.width == 0 || glyph.height == 0) continue;
        // A glyph of 10 rows with its bottom at -2 reaches 8 above the baseline and 2 below. Both
        // start at 0, so neither ascent nor descent comes out negative.
        top = std::max(top, glyph.bottom + glyph.height);
        drop = std::max(drop, -glyph.bottom);
    }
    if (!reading.ascent_given) font.ascent = top;
    if (!reading.descent_given) font.descent = drop;
    // Must follow the two lines above: it adds the ascent and descent whether stated or just
    // worked out.
    if (!reading.pixel_size_given) font.pixel_size = font.ascent + font.descent;
    // Equal advances give monospaced; character-cell is set only where the file says so.
    if (!reading.spacing_given)
        font.spacing = std::all_of(font.glyphs.begin(), font.glyphs.end(),
                                   [&](const BitmapGlyph& glyph) {
                                       return glyph.advance == font.glyphs.front().advance;
                                   })
                           ? Spacing::monospaced
                           : Spacing::proportional;
}

}  // namespace

// Labels gather in pending until an entry has a block, and the glyph drawn there takes them all.
// Properties are handled as they come, but glyphs are placed only after the whole file is read.
BitmapFont read_yaff(std::span<const uint8_t> bytes, const ReadOptions&) {
    Reading reading;
    std::vector<Label> pending;
    size_t pending_line = 0;
    for (const Entry& entry : entries_of(yaff_lines(bytes))) {
        const size_t line = entry.head.number;
        Label label = label_of(entry.head.text, line);
        const bool drawn =
            !entry.block.empty() && yaff_glyph_row(yaff_trimmed(entry.block.front().text));
        if (label.kind == LabelKind::key) {
            // A name with neither value nor block is taken as a label too, so a property with an
            // empty value has to be written with quotes.
            if (drawn || (entry.block.empty() && label.after.empty())) {
                label.kind = LabelKind::tag;  // a bare name labels a glyph
            } else {
                // A property between a label and its glyph is refused, under the line of the first
                // waiting label.
                if (!pending.empty())
                    refuse(pending_line, "a glyph's label with no glyph under it");
                take_property(reading, label.text, property_value(label.after, entry.block, line),
                              line);
                continue;
            }
        }
        if (pending.empty()) pending_line = line;
        pending.push_back(label);
        // No block yet: the next entry may be another label of the same glyph.
        if (entry.block.empty()) continue;
        ParsedGlyph parsed = glyph_of(entry.block);
        for (const Label& each : pending) {
            if (each.kind == LabelKind::character) parsed.characters.push_back(each.value);
            if (each.kind == LabelKind::code) parsed.codes.push_back(each.value);
        }
        reading.glyphs.push_back(std::move(parsed));
        pending.clear();
    }
    if (!pending.empty()) refuse(pending_line, "a glyph's label with no glyph under it");
    place_glyphs(reading, bytes.size());
    // Asked after placing, so a file whose glyphs have only tags is refused as well.
    if (reading.font.glyphs.empty()) throw FormatError("the file holds no glyphs");
    complete_metrics(reading);
    return reading.font;
}

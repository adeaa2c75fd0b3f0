/*
 * Reads a text BMFont descriptor and its PNG pages into a BitmapFont. The text is first split into
 * tagged lines of key=value pairs, and number and its kin then fetch fields with a range check, so
 * that a bad value is refused with its line number. read_bmfont goes through the char lines before
 * it opens a page, which lets it check the count, twin ids and total size before it allocates
 * bits. It then decodes the pages in turn and copies each glyph's pixels out. The lists of places
 * and glyphs run in parallel, and places point into the parsed lines, so neither may be reordered.
 */
#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bmfont_format.h"
#include "formats/png_image.h"

namespace {

constexpr int most_pages = 256;
// The number of code points from 0 to 0x10FFFF; it bounds the char lines and the count field
// alike.
constexpr int64_t most_chars = 0x110000;
// The glyphs' images together, a bound on what a descriptor can make the
// reader allocate (a char line may name a whole page): 16 times Unifont's.
constexpr int64_t most_glyph_pixels = int64_t{1} << 28;

// One line: its tag and its key=value pairs, values unquoted.
struct Line {
    // Counted from 1 with empty lines included, so it matches what an editor shows.
    int number = 0;
    std::string tag;
    // A key given twice on a line keeps its last value.
    std::map<std::string, std::string> values;
};

[[noreturn]] void refuse(const Line& line, const std::string& reason) {
    throw FormatError("line " + std::to_string(line.number) + " (" + line.tag + "): " + reason);
}

// Splits a line such as: info face="A B" size=7. The tag ends at the first space; a line without
// one is all tag, and the loop is skipped because at is then past the end.
Line parsed_line(std::string_view text, int number) {
    Line line;
    line.number = number;
    size_t at = text.find(' ');
    line.tag = std::string(text.substr(0, at));
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at >= text.size()) break;
        const size_t equals = text.find('=', at);
        if (equals == std::string_view::npos) refuse(line, "a field without a value");
        const std::string key(text.substr(at, equals - at));
        size_t end = 0;
        std::string value;
        // A quoted value may hold spaces and equals signs and ends at the next quote; there is no
        // escape. The length is tested first because the equals sign may be the line's last
        // character.
        if (equals + 1 < text.size() && text[equals + 1] == '"') {
            end = text.find('"', equals + 2);
            if (end == std::string_view::npos) refuse(line, "a quote that is not closed");
            value = text.substr(equals + 2, end - equals - 2);
            ++end;
        } else {
            // The value ends at a space or tab, or with the line: min turns "not found" into the
            // text's length. Nothing between the equals sign and a space gives an empty value.
            end = std::min(text.find_first_of(" \t", equals), text.size());
            value = text.substr(equals + 1, end - equals - 1);
        }
        line.values[key] = value;
        at = end;
    }
    return line;
}

std::vector<Line> parsed_lines(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<Line> lines;
    size_t at = 0;
    for (int number = 1; at < text.size(); ++number) {
        // The last line needs no newline: min ends it with the text, and at then passes the end
        // and stops the loop.
        size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        // Files with CRLF endings would otherwise carry the carriage return into the last value,
        // where number would refuse it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(parsed_line(line, number));
        at = end + 1;
    }
    return lines;
}

// The field as a number from low to high, or an error that names its line. The whole text must be
// digits with at most a minus sign: "5x" is refused because parsing stops before the end, and a
// value too large for an int because from_chars reports it.
int number(const Line& line, const char* key, int low, int high) {
    const auto found = line.values.find(key);
    if (found == line.values.end()) refuse(line, std::string("no ") + key);
    const std::string& text = found->second;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        refuse(line, std::string(key) + "=" + text + " is out of range (" + std::to_string(low) +
                         " to " + std::to_string(high) + ")");
    return value;
}

// The fallback is for a missing key alone; one that is there but malformed or out of range is
// still refused.
int number_or(const Line& line, const char* key, int low, int high, int absent) {
    return line.values.contains(key) ? number(line, key, low, high) : absent;
}

// The one line with this tag; none or a second is an error. The reference points into lines, which
// must outlive it.
const Line& only_line(const std::vector<Line>& lines, const char* tag) {
    const Line* found = nullptr;
    for (const Line& line : lines)
        if (line.tag == tag) {
            if (found) refuse(line, std::string("a second ") + tag + " line");
            found = &line;
        }
    if (!found) throw FormatError(std::string("the descriptor has no ") + tag + " line");
    return *found;
}

// How a page holds its glyphs' ink.
struct InkRule {
    // Comes before in_alpha: on packed pages the glyph's own channel decides, whatever alphaChnl
    // says.
    bool packed = false;
    bool in_alpha = false;
};

// Whether a page's pixel is ink, at half strength or more (128 of 255). The place must lie on the
// page; read_bmfont checks that for the whole box beforehand.
bool ink_at(const RgbaImage& page, const InkRule& rule, int channel, int x, int y) {
    const uint8_t* pixel = page.rgba.data() + (static_cast<size_t>(y) * page.width + x) * 4;
    if (rule.packed) {
        // chnl: 1 blue, 2 green, 4 red, 8 alpha.
        const int offset = channel == 1 ? 2 : channel == 2 ? 1 : channel == 4 ? 0 : 3;
        return pixel[offset] >= 128;
    }
    if (rule.in_alpha) return pixel[3] >= 128;
    // A transparent pixel can still have a light colour, so opacity is asked for as well as
    // brightness.
    return rgba_opaque(page, x, y) && rgba_luma(page, x, y) >= 128;
}

struct CharLine {
    // Kept for error messages, since a box can be checked against its page only once that page is
    // decoded.
    const Line* line;
    int page, x, y, channel;
};

}  // namespace

BitmapFont read_bmfont(std::span<const uint8_t> bytes, const ReadOptions& options) {
    if (!bmfont_recognises(bytes)) throw FormatError("the file is no text BMFont descriptor");
    const std::vector<Line> lines = parsed_lines(bytes);
    const Line& info = only_line(lines, "info");
    const Line& common = only_line(lines, "common");
    const Line& chars = only_line(lines, "chars");
    const int pages = number(common, "pages", 1, most_pages);
    const int line_height = number(common, "lineHeight", 0, largest_png_side);
    // Limiting base to the line height keeps the descent, their difference, from going below 0.
    const int base = number(common, "base", 0, line_height);
    // A missing alphaChnl counts as 4, so such a page is read by brightness and not by its alpha
    // channel.
    const InkRule rule{number_or(common, "packed", 0, 1, 0) == 1,
                       number_or(common, "alphaChnl", 0, 4, 4) == 0};
    const bool unicode = number_or(info, "unicode", 0, 1, 0) == 1;

    // An empty name marks a page that no page line has named; that is an error only if a glyph
    // lies on it.
    std::vector<std::string> page_files(static_cast<size_t>(pages));
    for (const Line& line : lines)
        if (line.tag == "page") {
            const int id = number(line, "id", 0, pages - 1);
            const auto file = line.values.find("file");
            // The name goes to the companion reader as it stands, so one with a folder, such as
            // "../hud_0.png", is refused here.
            if (file == line.values.end() || !companion_name_is_plain(file->second))
                refuse(line, "no plain file name beside the descriptor");
            page_files[static_cast<size_t>(id)] = file->second;
        }

    BitmapFont font;
    font.ascent = base;
    font.descent = line_height - base;
    // The sign of size is dropped, so -4 and 4 both give 4 pixels; a missing size gives 0.
    font.pixel_size = std::abs(number_or(info, "size", -largest_png_side, largest_png_side, 0));
    if (const auto face = info.values.find("face"); face != info.values.end())
        font.family = face->second;
    const bool bold = number_or(info, "bold", 0, 1, 0) == 1;
    const bool italic = number_or(info, "italic", 0, 1, 0) == 1;
    font.style = bold && italic ? "Bold Italic" : bold ? "Bold" : italic ? "Italic" : "Regular";

    std::vector<CharLine> places;
    std::vector<int32_t> ids;
    int64_t glyph_pixels = 0;
    for (const Line& line : lines) {
        if (line.tag != "char") continue;
        if (places.size() >= most_chars) refuse(line, "more characters than Unicode has");
        BitmapGlyph glyph;
        // Without unicode=1 an id is the font's own code, which may be any number from 0 up, and
        // the character stays unset.
        const int32_t id = number(line, "id", 0, unicode ? 0x10FFFF : INT32_MAX);
        (unicode ? glyph.character : glyph.code) = id;
        ids.push_back(id);
        glyph.width = number(line, "width", 0, largest_png_side);
        glyph.height = number(line, "height", 0, largest_png_side);
        glyph.left = number(line, "xoffset", -largest_png_side, largest_png_side);
        // Turns yoffset, counted down from the top of the line, into rows above the baseline: base
        // 5, yoffset 2 and height 5 give 5 - 2 - 5 = -2, two rows below it.
        glyph.bottom =
            base - number(line, "yoffset", -largest_png_side, largest_png_side) - glyph.height;
        glyph.advance = number(line, "xadvance", -largest_png_side, largest_png_side);
        const CharLine place{
            &line, number_or(line, "page", 0, pages - 1, 0), number(line, "x", 0, largest_png_side),
            number(line, "y", 0, largest_png_side), number_or(line, "chnl", 0, 15, 15)};
        // The default chnl of 15 means all channels, so on packed pages each char line has to name
        // its own.
        if (rule.packed && place.channel != 1 && place.channel != 2 && place.channel != 4 &&
            place.channel != 8)
            refuse(line, "chnl=" + std::to_string(place.channel) + " names no one channel");
        // A box with one side of 0 has no pixels, so both sides become 0 and the glyph has one
        // form of empty.
        if (glyph.width == 0 || glyph.height == 0) glyph.width = glyph.height = 0;
        // Summed in 64 bits, as large boxes together could pass an int. The check comes on each
        // line, before memory for any bits is taken.
        glyph_pixels += int64_t{glyph.width} * glyph.height;
        if (glyph_pixels > most_glyph_pixels)
            refuse(line, "the chars' images hold more than " + std::to_string(most_glyph_pixels) +
                             " pixels");
        // Added together so that place i belongs to glyph i, which the page loop relies on.
        places.push_back(place);
        font.glyphs.push_back(std::move(glyph));
    }
    const int count = number(chars, "count", 0, static_cast<int>(most_chars));
    if (static_cast<size_t>(count) != font.glyphs.size())
        refuse(chars, "count=" + std::to_string(count) + " but " +
                          std::to_string(font.glyphs.size()) + " char lines follow");
    // Sorting brings equal ids side by side for adjacent_find. It is done on a separate list
    // because the glyphs must stay in the file's order.
    std::sort(ids.begin(), ids.end());
    if (const auto twin = std::adjacent_find(ids.begin(), ids.end()); twin != ids.end())
        throw FormatError("the descriptor lists char id=" + std::to_string(*twin) + " twice");

    // One page at a time, so that no more than one is decoded at once.
    for (int page = 0; page < pages; ++page) {
        const bool used = std::any_of(places.begin(), places.end(),
                                      [&](const CharLine& place) { return place.page == page; });
        // A page without glyphs is not opened, so its file may be missing or unnamed.
        if (!used) continue;
        const std::string& file = page_files[static_cast<size_t>(page)];
        if (file.empty()) throw FormatError("no page line names page " + std::to_string(page));
        if (!options.companions.read)
            throw FormatError("BMFont's pages are files beside it, which nothing here reads");
        RgbaImage image;
        try {
            image = read_png(options.companions.read(options.companions.context, file));
        } catch (const FormatError& error) {
            // Puts the page's name before the reason, since the PNG reader isn't told which file
            // its bytes came from.
            throw FormatError("page " + file + ": " + error.what());
        }
        for (size_t i = 0; i < places.size(); ++i) {
            if (places[i].page != page) continue;
            BitmapGlyph& glyph = font.glyphs[i];
            // The real image's size counts here, not scaleW and scaleH. On a page 256 wide, x=250
            // with width 7 ends at 257 and is refused; without this test the loops below would
            // read past the pixels.
            if (int64_t{places[i].x} + glyph.width > image.width ||
                int64_t{places[i].y} + glyph.height > image.height)
                refuse(*places[i].line, "the image lies outside its page of " +
                                            std::to_string(image.width) + " x " +
                                            std::to_string(image.height) + " pixels");
            // Starts all blank, so only inked pixels need setting and the spare bits at the end of
            // a row stay 0.
            glyph.bits.assign(static_cast<size_t>(glyph_row_bytes(glyph)) * glyph.height, 0);
            // Bit 7 is the leftmost pixel: column 9 is in the row's byte 1, with the mask 0x80 >>
            // 1 = 0x40.
            for (int row = 0; row < glyph.height; ++row)
                for (int column = 0; column < glyph.width; ++column)
                    if (ink_at(image, rule, places[i].channel, places[i].x + column,
                               places[i].y + row))
                        glyph
                            .bits[static_cast<size_t>(row) * glyph_row_bytes(glyph) + column / 8] |=
                            static_cast<uint8_t>(0x80 >> column % 8);
        }
    }
    // all_of is true of an empty list, so a font without glyphs has to be ruled out first to stay
    // proportional.
    const bool one_advance =
        !font.glyphs.empty() &&
        std::all_of(font.glyphs.begin(), font.glyphs.end(), [&](const BitmapGlyph& glyph) {
            return glyph.advance == font.glyphs[0].advance;
        });
    // Only advances are compared, so a font whose ink also keeps to its cells is still given as
    // monospaced.
    font.spacing = one_advance ? Spacing::monospaced : Spacing::proportional;
    return font;
}

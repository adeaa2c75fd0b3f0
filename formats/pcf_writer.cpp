/*
 * Writes a bitmap font as an X11 PCF file: a header with a table of contents, then eight tables.
 * write_pcf picks the glyphs, cuts each to its ink and has check_fits refuse what the format
 * cannot hold before anything reaches the sink. The table builders rely on that check and on
 * glyphs, inks and metrics sharing one index. Tables are built in memory except for the bitmaps'
 * rows, whose size is worked out beforehand for the header and which are streamed in their place.
 * The glyph pointers lead into the caller's font, which must stay unchanged meanwhile.
 */
#include "formats/pcf_writer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/rounding.h"
#include "fontlib/font_file.h"
#include "formats/glyph_ink.h"
#include "formats/little_endian.h"
#include "formats/sfnt/sfnt_table.h"

namespace {

// The tables' types, in the order X servers read them (they only skip
// forward): properties first, the BDF accelerators last.
enum TableType : uint32_t {
    properties_table = 1 << 0,
    accelerators_table = 1 << 1,
    metrics_table = 1 << 2,
    bitmaps_table = 1 << 3,
    // Bit 4, the separate ink metrics, is left out: the metrics written here are already those of
    // the ink.
    encodings_table = 1 << 5,
    swidths_table = 1 << 6,
    glyph_names_table = 1 << 7,
    bdf_accelerators_table = 1 << 8,
};

// Every table's format: rows padded to 4 bytes (2: 1 << 2), numbers most
// significant byte first (bit 2), pixels most significant bit first (bit 3),
// units of one byte (bits 4 and 5: 0).
constexpr uint32_t pad_bits = 2;
// 2 | 4 | 8 = 14. The builders write their numbers with the big-endian put functions to match bit
// 2, and the rows with a padding of 4 to match pad_bits, so these have to change together.
constexpr uint32_t table_format = pad_bits | 1 << 2 | 1 << 3;
constexpr uint32_t compressed_metrics = 0x100;
// The same bit as compressed_metrics; what it means depends on the table whose format carries it.
constexpr uint32_t with_ink_bounds = 0x100;  // in the accelerators' format
// Marks an encodings cell without a glyph, so no glyph may have this index: check_fits allows
// 65,535 glyphs, the last of which is 0xFFFE.
constexpr uint16_t no_glyph = 0xFFFF;
// Dots an inch, for a font that carries no numeric RESOLUTION_X or RESOLUTION_Y.
constexpr int default_resolution = 75;

// The glyphs written, in the font's order: those with a character, of
// glyphs of one character the first.
using Glyphs = std::vector<const BitmapGlyph*>;

// A glyph's metrics in X's terms: ink from `left` to `right` (exclusive) of
// the origin, `ascent` rows above the baseline and `descent` below it.
struct Metric {
    int left = 0, right = 0, width = 0, ascent = 0, descent = 0;
};

// A glyph cut to its ink: its metric and its rows of ink.
struct InkGlyph {
    Metric metric;
    // Where the ink begins in the uncut bitmap, counted from its left column and its top row.
    int first_column = 0, first_row = 0;
};

// Bitmap rows count down from the top, metrics from the baseline. A bitmap of 5 rows with its
// bottom at -2 and ink in rows 0 to 4 gets the ascent -2 + 5 - 0 = 3 and the descent -(-2 + 5 - 1
// - 4) = 2. A blank glyph keeps only its advance, so it has no rows and takes no bitmap bytes.
InkGlyph ink_glyph(const BitmapGlyph& glyph) {
    const GlyphInk found = glyph_ink(glyph);
    InkGlyph ink;
    ink.metric.width = glyph.advance;
    if (!found.any) return ink;
    ink.first_column = found.first_column, ink.first_row = found.first_row;
    ink.metric.left = glyph.left + found.first_column;
    ink.metric.right = glyph.left + found.last_column + 1;
    ink.metric.ascent = glyph.bottom + glyph.height - found.first_row;
    ink.metric.descent = -(glyph.bottom + glyph.height - 1 - found.last_row);
    return ink;
}

// Either term may be negative and the sum still holds: a hyphen with ascent 4 and descent -3 has
// one row.
int rows_of(const Metric& metric) { return metric.ascent + metric.descent; }

// Bytes of one row of the glyph's bitmap padded to `pad` bytes.
size_t row_bytes(const Metric& metric, size_t pad) {
    // 10 columns of ink take 2 bytes, or 4 when padded to 4; a blank glyph takes 0 in any padding.
    const size_t bytes = static_cast<size_t>((metric.right - metric.left + 7) / 8);
    return (bytes + pad - 1) / pad * pad;
}

std::vector<uint8_t> table_start(uint32_t format) {
    std::vector<uint8_t> out;
    put_le32(out, format);  // the format itself is always least significant byte first
    return out;
}

struct Property {
    std::string name;
    std::optional<std::string> text;  // a string property; else `number`
    long number = 0;
};

// Properties whose values are numbers, by the X Logical Font Description; a
// constant table, not a set that every run of every tool would build at
// start.
constexpr std::string_view number_properties[] = {
    "MIN_SPACE",
    "NORM_SPACE",
    "MAX_SPACE",
    "END_SPACE",
    "AVG_CAPITAL_WIDTH",
    "AVG_LOWERCASE_WIDTH",
    "QUAD_WIDTH",
    "FIGURE_WIDTH",
    "SUPERSCRIPT_X",
    "SUPERSCRIPT_Y",
    "SUBSCRIPT_X",
    "SUBSCRIPT_Y",
    "SUPERSCRIPT_SIZE",
    "SUBSCRIPT_SIZE",
    "SMALL_CAP_SIZE",
    "UNDERLINE_POSITION",
    "UNDERLINE_THICKNESS",
    "STRIKEOUT_ASCENT",
    "STRIKEOUT_DESCENT",
    "ITALIC_ANGLE",
    "CAP_HEIGHT",
    "X_HEIGHT",
    "RELATIVE_SETWIDTH",
    "RELATIVE_WEIGHT",
    "WEIGHT",
    "RESOLUTION",
    "DESTINATION",
    "DEFAULT_CHAR",
    "PIXEL_SIZE",
    "POINT_SIZE",
    "RESOLUTION_X",
    "RESOLUTION_Y",
    "AVERAGE_WIDTH",
    "FONT_ASCENT",
    "FONT_DESCENT",
};

bool is_number_property(const std::string& name) {
    return std::find(std::begin(number_properties), std::end(number_properties), name) !=
           std::end(number_properties);
}

// The whole text has to be a number: "12pt" stops stol after 2 characters and gives nothing. Text
// without a number or beyond a long makes stol throw, which ends in the same empty result.
std::optional<long> number_of(const std::string& text) {
    if (text.empty()) return {};
    size_t end = 0;
    try {
        const long number = std::stol(text, &end);
        if (end == text.size()) return number;
    } catch (const std::exception&) {
    }
    return {};
}

// An XLFD field: no hyphen, and nothing that would read as a pattern.
std::string field(std::string text) {
    // Hyphens separate the fields of the font's name, so "Semi-Bold" left as it is would count as
    // two fields and shift those after it; it becomes "Semi Bold".
    for (char& c : text)
        if (c == '-' || c == '*' || c == '?' || c == ',' || c == '"') c = ' ';
    return text;
}

// Puts the list together in three parts: the fourteen fields of the XLFD name, then the properties
// the font carries, then those that come from the font's own measures and the finished name. The
// metrics serve only for the average width.
std::vector<Property> properties_of(const BitmapFont& font, const std::vector<Metric>& metrics,
                                    std::optional<long> default_character) {
    std::map<std::string, std::string> carried(font.properties.begin(), font.properties.end());
    const auto carried_or = [&](const char* name, std::string otherwise) {
        const auto found = carried.find(name);
        return found != carried.end() ? found->second : otherwise;
    };
    const auto carried_number = [&](const char* name, long otherwise) {
        const auto found = carried.find(name);
        return found != carried.end() ? number_of(found->second).value_or(otherwise) : otherwise;
    };
    const bool bold = font.style.find("Bold") != std::string::npos;
    const bool italic = font.style.find("Italic") != std::string::npos;
    const bool oblique = font.style.find("Oblique") != std::string::npos;
    // A pixel size of 0 or less counts as not given, and the font's height takes its place.
    const long pixel_size = font.pixel_size > 0 ? font.pixel_size : font.ascent + font.descent;
    const long resolution_x = carried_number("RESOLUTION_X", default_resolution);
    const long resolution_y = carried_number("RESOLUTION_Y", default_resolution);
    // In tenths of a point, 72 points to the inch: 16 pixels at a resolution of 75 are 16 * 720 /
    // 75 = 153.6, so 154. A carried resolution of 0 or less would give no usable quotient, and the
    // size is 0.
    const long point_size = resolution_y > 0
                                ? rounded_to_long(static_cast<double>(pixel_size) * 720.0 /
                                                  static_cast<double>(resolution_y))
                                : 0;
    long advances = 0;
    for (const Metric& metric : metrics) advances += metric.width;
    // In tenths of a pixel: advances of 5, 3 and 4 give 12 * 10 / 3 = 40.
    const long average_width = metrics.empty()
                                   ? 0
                                   : rounded_to_long(static_cast<double>(advances) * 10.0 /
                                                     static_cast<double>(metrics.size()));
    const char* spacing = font.spacing == Spacing::character_cell ? "C"
                          : font.spacing == Spacing::monospaced   ? "M"
                                                                  : "P";

    // These stand in the order of the XLFD's fields, because the loop below joins them into the
    // FONT name; an entry added or moved here changes that name.
    std::vector<Property> properties = {
        {"FOUNDRY", carried_or("FOUNDRY", "vtfont"), 0},
        {"FAMILY_NAME", font.family.empty() ? "vtfont" : font.family, 0},
        {"WEIGHT_NAME", carried_or("WEIGHT_NAME", bold ? "Bold" : "Medium"), 0},
        {"SLANT",
         carried_or("SLANT", italic    ? "I"
                             : oblique ? "O"
                                       : "R"),
         0},
        {"SETWIDTH_NAME", carried_or("SETWIDTH_NAME", "Normal"), 0},
        {"ADD_STYLE_NAME", carried_or("ADD_STYLE_NAME", ""), 0},
        {"PIXEL_SIZE", {}, pixel_size},
        {"POINT_SIZE", {}, point_size},
        {"RESOLUTION_X", {}, resolution_x},
        {"RESOLUTION_Y", {}, resolution_y},
        {"SPACING", spacing, 0},
        {"AVERAGE_WIDTH", {}, average_width},
        {"CHARSET_REGISTRY", "ISO10646", 0},
        {"CHARSET_ENCODING", "1", 0},
    };
    // Has to be built while the list holds nothing but the XLFD's fields, before the other
    // properties are appended.
    std::string name = "";
    for (const Property& property : properties) {
        // An empty field still gets its hyphen: with no added style, a Normal width and 16 pixels
        // read "-Normal--16".
        name += '-';
        name += property.text ? field(*property.text) : std::to_string(property.number);
    }
    // The names already used, so that no carried property is written twice. The four added here
    // are kept for the values written at the end; a carried DEFAULT_CHAR that matches no written
    // glyph is therefore left out altogether.
    std::set<std::string> written;
    for (const Property& property : properties) written.insert(property.name);
    for (const char* own : {"FONT", "FONT_ASCENT", "FONT_DESCENT", "DEFAULT_CHAR"})
        written.insert(own);
    for (const auto& [key, value] : font.properties) {
        if (!written.insert(key).second) continue;
        const std::optional<long> number = number_of(value);
        // Both conditions count: a text property whose value merely looks like a number stays a
        // string, and so does a number property whose value cannot be read as one.
        if (number && is_number_property(key))
            properties.push_back({key, {}, *number});
        else
            properties.push_back({key, value, 0});
    }
    properties.push_back({"FONT_ASCENT", {}, font.ascent});
    properties.push_back({"FONT_DESCENT", {}, font.descent});
    if (default_character) properties.push_back({"DEFAULT_CHAR", {}, *default_character});
    properties.push_back({"FONT", name, 0});
    return properties;
}

// Each property takes 9 bytes: the offset of its name, a byte telling whether it is a string, and
// either the number or the offset of its text. Names and texts share one pool of null-terminated
// strings, which follows the records and is addressed from its own start.
std::vector<uint8_t> properties_bytes(const std::vector<Property>& properties) {
    std::vector<uint8_t> out = table_start(table_format);
    std::string strings;
    const auto string_at = [&strings](const std::string& text) {
        const size_t at = strings.size();
        strings += text;
        strings += '\0';
        return static_cast<int64_t>(at);
    };
    put_big32(out, static_cast<int64_t>(properties.size()));
    for (const Property& property : properties) {
        put_big32(out, string_at(property.name));
        put8(out, property.text ? 1 : 0);
        put_big32(out, property.text ? string_at(*property.text) : property.number);
    }
    // Fills the records up to a multiple of 4. As 9 leaves 1 when divided by 4, the number of
    // properties can stand for their bytes: 15 of them take 135 bytes and need 1 more.
    out.resize(out.size() + (4 - properties.size() % 4) % 4, 0);
    put_big32(out, static_cast<int64_t>(strings.size()));
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

void put_metric(std::vector<uint8_t>& out, const Metric& metric) {
    for (const int value : {metric.left, metric.right, metric.width, metric.ascent, metric.descent})
        put_big16(out, value);
    put_big16(out, 0);  // attributes
}

std::vector<uint8_t> accelerators_bytes(const BitmapFont& font,
                                        const std::vector<Metric>& metrics) {
    // Needs at least one metric, which check_fits has made sure of. The bounds are taken field by
    // field, so `low` and `high` need not be the metrics of any one glyph.
    Metric low = metrics.front(), high = metrics.front();
    int overlap = INT32_MIN;
    for (const Metric& m : metrics) {
        low = {std::min(low.left, m.left), std::min(low.right, m.right),
               std::min(low.width, m.width), std::min(low.ascent, m.ascent),
               std::min(low.descent, m.descent)};
        high = {std::max(high.left, m.left), std::max(high.right, m.right),
                std::max(high.width, m.width), std::max(high.ascent, m.ascent),
                std::max(high.descent, m.descent)};
        // How far ink passes its own advance at most: a right edge of 6 with an advance of 5 gives
        // 1. It is negative when every glyph leaves a gap on its right.
        overlap = std::max(overlap, m.right - m.width);
    }
    const bool constant_metrics = low.left == high.left && low.right == high.right &&
                                  low.width == high.width && low.ascent == high.ascent &&
                                  low.descent == high.descent;
    const bool ink_inside =
        overlap <= 0 && low.left >= 0 && high.ascent <= font.ascent && high.descent <= font.descent;
    std::vector<uint8_t> out = table_start(table_format | with_ink_bounds);
    // Ink passing its advance by 1 still misses the next glyph if every left bearing is at least
    // 1, so the farthest overhang is compared with the smallest bearing.
    put8(out, overlap <= low.left);  // no overlap
    put8(out, constant_metrics);     // constant metrics
    // Holds only when the ink of each glyph spans the whole cell, from the origin to the advance
    // and over the font's full ascent and descent.
    put8(out, constant_metrics && ink_inside && low.left == 0 && high.right == high.width &&
                  high.ascent == font.ascent && high.descent == font.descent);  // terminal font
    put8(out, low.width == high.width);                                         // constant width
    put8(out, ink_inside);
    put8(out, 0);  // the metrics are the ink metrics
    put8(out, 0);  // left to right
    put8(out, 0);
    put_big32(out, font.ascent);
    put_big32(out, font.descent);
    put_big32(out, overlap);
    // The metrics describe the ink already, so the same pair serves for both.
    for (int twice = 0; twice < 2; ++twice) {  // the bounds, then the ink bounds
        put_metric(out, low);
        put_metric(out, high);
    }
    return out;
}

// A single value outside -128 to 127 puts the whole table into the long form, with 12 bytes a
// glyph instead of 5.
std::vector<uint8_t> metrics_bytes(const std::vector<Metric>& metrics) {
    const bool compressed = std::all_of(metrics.begin(), metrics.end(), [](const Metric& m) {
        for (const int value : {m.left, m.right, m.width, m.ascent, m.descent})
            if (value < -128 || value > 127) return false;
        return true;
    });
    std::vector<uint8_t> out = table_start(table_format | (compressed ? compressed_metrics : 0));
    // The short form stores each value raised by 128 as an unsigned byte: -2 becomes 126. Its
    // count has only 16 bits, enough for the 65,535 glyphs check_fits lets through.
    if (compressed) {
        put_big16(out, static_cast<int64_t>(metrics.size()));
        for (const Metric& m : metrics)
            for (const int value : {m.left, m.right, m.width, m.ascent, m.descent})
                put8(out, value + 0x80);
    } else {
        put_big32(out, static_cast<int64_t>(metrics.size()));
        for (const Metric& m : metrics) put_metric(out, m);
    }
    return out;
}

// The bitmaps table up to its rows: the glyphs' offsets and the rows' size
// in each padding.
std::vector<uint8_t> bitmaps_start(const std::vector<InkGlyph>& inks) {
    std::vector<uint8_t> out = table_start(table_format);
    put_big32(out, static_cast<int64_t>(inks.size()));
    // Offsets count from the start of the rows and must follow the padding and order of
    // write_bitmap_rows. A glyph of 10 by 6 pixels moves the next one on by 4 * 6 = 24 bytes; a
    // blank one has the same offset as its successor.
    size_t at = 0;
    for (const InkGlyph& ink : inks) {
        put_big32(out, static_cast<int64_t>(at));
        at += row_bytes(ink.metric, 4) * static_cast<size_t>(rows_of(ink.metric));
    }
    // pad_bits is the index of the size that applies: the third, for a padding of 4, equals the
    // final `at`. The others only tell how much the rows would take if padded differently.
    for (const size_t pad : {1, 2, 4, 8}) {  // the size in each padding
        size_t size = 0;
        for (const InkGlyph& ink : inks)
            size += row_bytes(ink.metric, pad) * static_cast<size_t>(rows_of(ink.metric));
        put_big32(out, static_cast<int64_t>(size));
    }
    return out;
}

// `count` pixels of a row of `stride` bytes from pixel `first` on, to `out`
// from its bit 7 on, the bits after them 0.
void put_pixels(uint8_t* out, const uint8_t* row, int stride, int first, int count) {
    // With `first` 5 and `count` 6, the one output byte takes the low 3 bits of the first source
    // byte and the top 5 of the second, and the mask then clears the last 2.
    const int shift = first % 8;
    const int from = first / 8;
    const int bytes = (count + 7) / 8;
    for (int k = 0; k < bytes; ++k) {
        unsigned value = static_cast<unsigned>(row[from + k]) << shift;
        // The last byte of a row has no neighbour to borrow from: reading on would bring in the
        // next row's pixels or, in the last row, run past the image.
        if (shift && from + k + 1 < stride)
            value |= static_cast<unsigned>(row[from + k + 1]) >> (8 - shift);
        out[k] = static_cast<uint8_t>(value);
    }
    // Needs a `count` of at least 1, or it would reach in front of `out`. Blank glyphs keep to
    // this because they have no rows to copy.
    out[bytes - 1] &= last_byte_mask(static_cast<unsigned>(count));
}

// The bitmaps table's rows, glyph after glyph, a block at a time: the
// largest table of a large font is never whole in memory.
void write_bitmap_rows(const ByteSink& sink, const Glyphs& glyphs,
                       const std::vector<InkGlyph>& inks) {
    constexpr size_t block = 1 << 16;
    std::vector<uint8_t> out;
    out.reserve(block);
    for (size_t i = 0; i < inks.size(); ++i) {
        const BitmapGlyph& glyph = *glyphs[i];
        const Metric& metric = inks[i].metric;
        const size_t bytes = row_bytes(metric, 4);
        const int stride = glyph_row_bytes(glyph);
        // An offset rather than a pointer, since the resize may move the buffer. The bytes it adds
        // are 0, which leaves each row's padding done.
        const size_t glyph_at = out.size();
        out.resize(glyph_at + bytes * static_cast<size_t>(rows_of(metric)), 0);
        for (int row = 0; row < rows_of(metric); ++row)
            put_pixels(out.data() + glyph_at + static_cast<size_t>(row) * bytes,
                       glyph.bits.data() + static_cast<size_t>(inks[i].first_row + row) * stride,
                       stride, inks[i].first_column, metric.right - metric.left);
        // Checked after a whole glyph, so the buffer may grow past the block by up to one glyph's
        // rows; what is left at the end goes out after the loop.
        if (out.size() >= block) {
            sink_write_block(sink, out.data(), out.size());
            out.clear();
        }
    }
    sink_write_block(sink, out.data(), out.size());
}

std::vector<uint8_t> encodings_bytes(const Glyphs& glyphs, std::optional<long> default_character) {
    // Each range starts reversed, so the first glyph sets both of its ends; with no glyphs the
    // sizes below would make no sense.
    int low_byte2 = 0xFF, high_byte2 = 0, low_byte1 = 0xFF, high_byte1 = 0;
    for (const BitmapGlyph* glyph : glyphs) {
        low_byte2 = std::min(low_byte2, glyph->character & 0xFF);
        high_byte2 = std::max(high_byte2, glyph->character & 0xFF);
        low_byte1 = std::min(low_byte1, glyph->character >> 8);
        high_byte1 = std::max(high_byte1, glyph->character >> 8);
    }
    // The index is a grid of high bytes by low bytes. U+0041 and U+263A alone span the low bytes
    // 0x3A to 0x41 and the high bytes 0x00 to 0x26: 8 columns by 39 rows, 312 cells, with U+263A
    // in cell 38 * 8 + 0 = 304.
    const int columns = high_byte2 - low_byte2 + 1;
    std::vector<uint16_t> index(static_cast<size_t>(columns * (high_byte1 - low_byte1 + 1)),
                                no_glyph);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int32_t c = glyphs[i]->character;
        index[static_cast<size_t>(((c >> 8) - low_byte1) * columns + (c & 0xFF) - low_byte2)] =
            static_cast<uint16_t>(i);
    }
    std::vector<uint8_t> out = table_start(table_format);
    for (const int value : {low_byte2, high_byte2, low_byte1, high_byte1}) put_big16(out, value);
    // The default goes in as a character, not as a glyph index, or as no_glyph if there is none.
    put_big16(out, default_character.value_or(no_glyph));
    for (const uint16_t glyph : index) put_big16(out, glyph);
    return out;
}

std::vector<uint8_t> swidths_bytes(const std::vector<Metric>& metrics, int pixel_size) {
    std::vector<uint8_t> out = table_start(table_format);
    put_big32(out, static_cast<int64_t>(metrics.size()));
    // An advance of 8 pixels in a font of 16 is 500.
    for (const Metric& metric : metrics)  // thousandths of the em
        put_big32(out, rounded_to_long(metric.width * 1000.0 / std::max(pixel_size, 1)));
    return out;
}

std::vector<uint8_t> glyph_names_bytes(const Glyphs& glyphs) {
    std::vector<uint8_t> out = table_start(table_format);
    put_big32(out, static_cast<int64_t>(glyphs.size()));
    std::string strings;
    for (const BitmapGlyph* glyph : glyphs) {  // uniXXXX: every character is below U+10000
        // Taken before the name is added, so it is where this name starts. Each name takes 8 bytes
        // with its null, which puts them at 0, 8, 16 and so on; U+0041 is uni0041.
        put_big32(out, static_cast<int64_t>(strings.size()));
        strings += "uni";
        for (int shift = 12; shift >= 0; shift -= 4)
            strings += "0123456789ABCDEF"[glyph->character >> shift & 0xF];
        strings += '\0';
    }
    put_big32(out, static_cast<int64_t>(strings.size()));
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

// Has to run before the tables are built: the bounds need a first metric, the encodings grid grows
// with the highest character, and 16-bit fields would drop the upper bits of larger values without
// a word.
void check_fits(const Glyphs& glyphs, const std::vector<Metric>& metrics) {
    if (glyphs.empty()) throw FormatError("a PCF font needs at least one glyph with a character");
    if (glyphs.size() > no_glyph) throw FormatError("a PCF font holds at most 65,535 glyphs");
    for (const BitmapGlyph* glyph : glyphs)
        if (glyph->character > 0xFFFF)
            throw FormatError(
                "a PCF glyph stands for a character of U+0000 to U+FFFF, and one "
                "for a higher one");
    for (const Metric& m : metrics)
        for (const int value : {m.left, m.right, m.width, m.ascent, m.descent})
            if (value < INT16_MIN || value > INT16_MAX)
                throw FormatError("a glyph's metric of " + std::to_string(value) +
                                  " pixels is beyond a PCF's 16 bits");
}

Glyphs written_glyphs(const BitmapFont& font) {
    std::vector<bool> taken(0x10000);  // the characters a PCF holds
    std::set<int32_t> taken_above;     // and those it refuses, still counted once
    Glyphs glyphs;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.character < 0) continue;
        if (glyph.character <= 0xFFFF) {
            if (taken[static_cast<size_t>(glyph.character)]) continue;
            taken[static_cast<size_t>(glyph.character)] = true;
        } else if (!taken_above.insert(glyph.character).second) {
            continue;
        }
        // Characters above U+FFFF stay in the list, so that check_fits refuses the font instead of
        // the glyphs vanishing silently.
        glyphs.push_back(&glyph);
    }
    return glyphs;
}

}  // namespace

void write_pcf(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    const Glyphs glyphs = written_glyphs(font);
    std::vector<InkGlyph> inks;
    std::vector<Metric> metrics;
    inks.reserve(glyphs.size());
    metrics.reserve(glyphs.size());
    for (const BitmapGlyph* glyph : glyphs) {
        inks.push_back(ink_glyph(*glyph));
        metrics.push_back(inks.back().metric);
    }
    // Comes before the first write, so a refused font leaves nothing in the sink.
    check_fits(glyphs, metrics);
    std::optional<long> default_character;
    // Accepts the property only if a written glyph has that character. A value that is no number
    // is an empty optional and equals none of them.
    for (const auto& [name, value] : font.properties)
        if (name == "DEFAULT_CHAR")
            for (const BitmapGlyph* glyph : glyphs)
                if (number_of(value) == glyph->character) default_character = glyph->character;

    const std::vector<Property> properties = properties_of(font, metrics, default_character);
    // Built once and written as two tables, since both hold the same bounds.
    const std::vector<uint8_t> accelerators = accelerators_bytes(font, metrics);
    size_t bitmap_rows = 0;  // the bitmaps table's rows, written after its start
    // Must come to exactly the bytes write_bitmap_rows will send: the header goes out first, and
    // the offsets of the tables behind the bitmaps depend on it.
    for (const InkGlyph& ink : inks)
        bitmap_rows += row_bytes(ink.metric, 4) * static_cast<size_t>(rows_of(ink.metric));
    const struct {
        uint32_t type;
        std::vector<uint8_t> bytes;
        size_t rows = 0;
    } tables[] = {
        {properties_table, properties_bytes(properties)},
        {accelerators_table, accelerators},
        {metrics_table, metrics_bytes(metrics)},
        {bitmaps_table, bitmaps_start(inks), bitmap_rows},
        {encodings_table, encodings_bytes(glyphs, default_character)},
        {swidths_table, swidths_bytes(metrics, font.pixel_size)},
        {glyph_names_table, glyph_names_bytes(glyphs)},
        {bdf_accelerators_table, accelerators},
    };
    const auto padding = [](size_t size) { return (4 - size % 4) % 4; };
    std::vector<uint8_t> header = {1, 'f', 'c', 'p'};
    put_le32(header, std::size(tables));
    // The first table follows the 8 bytes of magic and count and the 16-byte entries: 8 + 8 * 16 =
    // 136.
    size_t at = header.size() + std::size(tables) * 16;
    for (const auto& table : tables) {
        const size_t size = table.bytes.size() + table.rows;
        put_le32(header, table.type);
        // Read back from the table's own first four bytes, so that its entry and the table state
        // the same format.
        put_le32(header, get_le32(table.bytes, 0));
        put_le32(header, static_cast<int64_t>(size + padding(size)));
        put_le32(header, static_cast<int64_t>(at));
        at += size + padding(size);
    }
    sink_write_block(sink, header.data(), header.size());
    const uint8_t zeros[3] = {};
    // Follows the order and padding of the loop above, whose offsets are already written; each
    // table, streamed rows included, is filled up to a multiple of 4.
    for (const auto& table : tables) {
        sink_write_block(sink, table.bytes.data(), table.bytes.size());
        if (table.type == bitmaps_table) write_bitmap_rows(sink, glyphs, inks);
        sink_write_block(sink, zeros, padding(table.bytes.size() + table.rows));
    }
}

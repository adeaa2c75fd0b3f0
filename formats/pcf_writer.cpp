#include "formats/pcf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
    encodings_table = 1 << 5,
    swidths_table = 1 << 6,
    glyph_names_table = 1 << 7,
    bdf_accelerators_table = 1 << 8,
};

// Every table's format: rows padded to 4 bytes (2: 1 << 2), numbers most
// significant byte first (bit 2), pixels most significant bit first (bit 3),
// units of one byte (bits 4 and 5: 0).
constexpr uint32_t pad_bits = 2;
constexpr uint32_t table_format = pad_bits | 1 << 2 | 1 << 3;
constexpr uint32_t compressed_metrics = 0x100;
constexpr uint32_t with_ink_bounds = 0x100;  // in the accelerators' format
constexpr uint16_t no_glyph = 0xFFFF;
constexpr int default_resolution = 75;

// A glyph's metrics in X's terms: ink from `left` to `right` (exclusive) of
// the origin, `ascent` rows above the baseline and `descent` below it.
struct Metric {
    int left = 0, right = 0, width = 0, ascent = 0, descent = 0;
};

// A glyph cut to its ink: its metric and its rows of ink.
struct InkGlyph {
    Metric metric;
    int first_column = 0, first_row = 0;
};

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

int rows_of(const Metric& metric) { return metric.ascent + metric.descent; }

// Bytes of one row of the glyph's bitmap padded to `pad` bytes.
size_t row_bytes(const Metric& metric, size_t pad) {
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

// Properties whose values are numbers, by the X Logical Font Description.
const std::set<std::string> number_properties = {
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
    for (char& c : text)
        if (c == '-' || c == '*' || c == '?' || c == ',' || c == '"') c = ' ';
    return text;
}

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
    const long pixel_size = font.pixel_size > 0 ? font.pixel_size : font.ascent + font.descent;
    const long resolution_x = carried_number("RESOLUTION_X", default_resolution);
    const long resolution_y = carried_number("RESOLUTION_Y", default_resolution);
    const long point_size = resolution_y > 0 ? std::lround(static_cast<double>(pixel_size) * 720.0 /
                                                           static_cast<double>(resolution_y))
                                             : 0;
    long advances = 0;
    for (const Metric& metric : metrics) advances += metric.width;
    const long average_width = metrics.empty() ? 0
                                               : std::lround(static_cast<double>(advances) * 10.0 /
                                                             static_cast<double>(metrics.size()));
    const char* spacing = font.spacing == Spacing::character_cell ? "C"
                          : font.spacing == Spacing::monospaced   ? "M"
                                                                  : "P";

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
    std::string name = "";
    for (const Property& property : properties) {
        name += '-';
        name += property.text ? field(*property.text) : std::to_string(property.number);
    }
    std::set<std::string> written;
    for (const Property& property : properties) written.insert(property.name);
    for (const char* own : {"FONT", "FONT_ASCENT", "FONT_DESCENT", "DEFAULT_CHAR"})
        written.insert(own);
    for (const auto& [key, value] : font.properties) {
        if (!written.insert(key).second) continue;
        const std::optional<long> number = number_of(value);
        if (number && number_properties.count(key))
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
    Metric low = metrics.front(), high = metrics.front();
    int overlap = INT32_MIN;
    for (const Metric& m : metrics) {
        low = {std::min(low.left, m.left), std::min(low.right, m.right),
               std::min(low.width, m.width), std::min(low.ascent, m.ascent),
               std::min(low.descent, m.descent)};
        high = {std::max(high.left, m.left), std::max(high.right, m.right),
                std::max(high.width, m.width), std::max(high.ascent, m.ascent),
                std::max(high.descent, m.descent)};
        overlap = std::max(overlap, m.right - m.width);
    }
    const bool constant_metrics = low.left == high.left && low.right == high.right &&
                                  low.width == high.width && low.ascent == high.ascent &&
                                  low.descent == high.descent;
    const bool ink_inside =
        overlap <= 0 && low.left >= 0 && high.ascent <= font.ascent && high.descent <= font.descent;
    std::vector<uint8_t> out = table_start(table_format | with_ink_bounds);
    put8(out, overlap <= low.left);  // no overlap
    put8(out, constant_metrics);     // constant metrics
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
    for (int twice = 0; twice < 2; ++twice) {  // the bounds, then the ink bounds
        put_metric(out, low);
        put_metric(out, high);
    }
    return out;
}

std::vector<uint8_t> metrics_bytes(const std::vector<Metric>& metrics) {
    const bool compressed = std::all_of(metrics.begin(), metrics.end(), [](const Metric& m) {
        for (const int value : {m.left, m.right, m.width, m.ascent, m.descent})
            if (value < -128 || value > 127) return false;
        return true;
    });
    std::vector<uint8_t> out = table_start(table_format | (compressed ? compressed_metrics : 0));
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

std::vector<uint8_t> bitmaps_bytes(const BitmapFont& font, const std::vector<InkGlyph>& inks) {
    std::vector<uint8_t> out = table_start(table_format);
    put_big32(out, static_cast<int64_t>(inks.size()));
    size_t at = 0;
    for (const InkGlyph& ink : inks) {
        put_big32(out, static_cast<int64_t>(at));
        at += row_bytes(ink.metric, 4) * static_cast<size_t>(rows_of(ink.metric));
    }
    for (const size_t pad : {1, 2, 4, 8}) {  // the size in each padding
        size_t size = 0;
        for (const InkGlyph& ink : inks)
            size += row_bytes(ink.metric, pad) * static_cast<size_t>(rows_of(ink.metric));
        put_big32(out, static_cast<int64_t>(size));
    }
    for (size_t i = 0; i < inks.size(); ++i) {
        const BitmapGlyph& glyph = font.glyphs[i];
        const Metric& metric = inks[i].metric;
        for (int row = 0; row < rows_of(metric); ++row) {
            const size_t row_at = out.size();
            out.resize(row_at + row_bytes(metric, 4), 0);
            for (int x = 0; x < metric.right - metric.left; ++x)
                if (glyph_pixel(glyph, inks[i].first_column + x, inks[i].first_row + row))
                    out[row_at + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> x % 8);
        }
    }
    return out;
}

std::vector<uint8_t> encodings_bytes(const BitmapFont& font,
                                     std::optional<long> default_character) {
    int low_byte2 = 0xFF, high_byte2 = 0, low_byte1 = 0xFF, high_byte1 = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        low_byte2 = std::min(low_byte2, glyph.character & 0xFF);
        high_byte2 = std::max(high_byte2, glyph.character & 0xFF);
        low_byte1 = std::min(low_byte1, glyph.character >> 8);
        high_byte1 = std::max(high_byte1, glyph.character >> 8);
    }
    const int columns = high_byte2 - low_byte2 + 1;
    std::vector<uint16_t> index(static_cast<size_t>(columns * (high_byte1 - low_byte1 + 1)),
                                no_glyph);
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const int32_t c = font.glyphs[i].character;
        index[static_cast<size_t>(((c >> 8) - low_byte1) * columns + (c & 0xFF) - low_byte2)] =
            static_cast<uint16_t>(i);
    }
    std::vector<uint8_t> out = table_start(table_format);
    for (const int value : {low_byte2, high_byte2, low_byte1, high_byte1}) put_big16(out, value);
    put_big16(out, default_character.value_or(no_glyph));
    for (const uint16_t glyph : index) put_big16(out, glyph);
    return out;
}

std::vector<uint8_t> swidths_bytes(const std::vector<Metric>& metrics, int pixel_size) {
    std::vector<uint8_t> out = table_start(table_format);
    put_big32(out, static_cast<int64_t>(metrics.size()));
    for (const Metric& metric : metrics)  // thousandths of the em
        put_big32(out, std::lround(metric.width * 1000.0 / std::max(pixel_size, 1)));
    return out;
}

std::vector<uint8_t> glyph_names_bytes(const BitmapFont& font) {
    std::vector<uint8_t> out = table_start(table_format);
    put_big32(out, static_cast<int64_t>(font.glyphs.size()));
    std::string strings;
    for (const BitmapGlyph& glyph : font.glyphs) {
        put_big32(out, static_cast<int64_t>(strings.size()));
        char name[16];
        std::snprintf(name, sizeof name, "uni%04X", static_cast<unsigned>(glyph.character));
        strings += name;
        strings += '\0';
    }
    put_big32(out, static_cast<int64_t>(strings.size()));
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

void check_fits(const BitmapFont& font, const std::vector<Metric>& metrics) {
    if (font.glyphs.empty())
        throw FormatError("a PCF font needs at least one glyph with a character");
    if (font.glyphs.size() > no_glyph) throw FormatError("a PCF font holds at most 65,535 glyphs");
    for (const BitmapGlyph& glyph : font.glyphs)
        if (glyph.character > 0xFFFF)
            throw FormatError(
                "a PCF glyph stands for a character of U+0000 to U+FFFF, and one "
                "for a higher one");
    for (const Metric& m : metrics)
        for (const int value : {m.left, m.right, m.width, m.ascent, m.descent})
            if (value < INT16_MIN || value > INT16_MAX)
                throw FormatError("a glyph's metric of " + std::to_string(value) +
                                  " pixels is beyond a PCF's 16 bits");
}

}  // namespace

void write_pcf(const ByteSink& sink, const BitmapFont& source, const WriteOptions&) {
    // Glyphs with a character; of glyphs of one character, the first.
    BitmapFont font = source;
    std::set<int32_t> taken;
    std::erase_if(font.glyphs, [&](const BitmapGlyph& glyph) {
        return glyph.character < 0 || !taken.insert(glyph.character).second;
    });
    std::vector<InkGlyph> inks;
    std::vector<Metric> metrics;
    for (const BitmapGlyph& glyph : font.glyphs) {
        inks.push_back(ink_glyph(glyph));
        metrics.push_back(inks.back().metric);
    }
    check_fits(font, metrics);
    std::optional<long> default_character;
    for (const auto& [name, value] : font.properties)
        if (name == "DEFAULT_CHAR")
            for (const BitmapGlyph& glyph : font.glyphs)
                if (number_of(value) == glyph.character) default_character = glyph.character;

    const std::vector<Property> properties = properties_of(font, metrics, default_character);
    const std::vector<uint8_t> accelerators = accelerators_bytes(font, metrics);
    const struct {
        uint32_t type;
        std::vector<uint8_t> bytes;
    } tables[] = {
        {properties_table, properties_bytes(properties)},
        {accelerators_table, accelerators},
        {metrics_table, metrics_bytes(metrics)},
        {bitmaps_table, bitmaps_bytes(font, inks)},
        {encodings_table, encodings_bytes(font, default_character)},
        {swidths_table, swidths_bytes(metrics, font.pixel_size)},
        {glyph_names_table, glyph_names_bytes(font)},
        {bdf_accelerators_table, accelerators},
    };
    const auto padded = [](size_t size) { return (size + 3) / 4 * 4; };
    std::vector<uint8_t> out = {1, 'f', 'c', 'p'};
    put_le32(out, std::size(tables));
    size_t at = out.size() + std::size(tables) * 16;
    for (const auto& table : tables) {
        put_le32(out, table.type);
        put_le32(out, get_le32(table.bytes, 0));
        put_le32(out, static_cast<int64_t>(padded(table.bytes.size())));
        put_le32(out, static_cast<int64_t>(at));
        at += padded(table.bytes.size());
    }
    for (const auto& table : tables) {
        out.insert(out.end(), table.bytes.begin(), table.bytes.end());
        out.resize(padded(out.size()), 0);
    }
    sink_write_block(sink, out.data(), out.size());
}

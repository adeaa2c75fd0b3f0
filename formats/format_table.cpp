#include "formats/format_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "formats/bdf_writer.h"
#include "formats/compression.h"
#include "formats/freetype_reader.h"
#include "formats/hex_reader.h"
#include "formats/hex_writer.h"
#include "formats/otb_writer.h"
#include "formats/psf_reader.h"
#include "formats/psf_writer.h"
#include "formats/vtb_format.h"

namespace {

bool starts_with(std::span<const uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool looks_like_bdf(std::span<const uint8_t> bytes) { return starts_with(bytes, "STARTFONT"); }
bool looks_like_pcf(std::span<const uint8_t> bytes) { return starts_with(bytes, "\1fcp"); }
bool looks_like_windows(std::span<const uint8_t> bytes) { return starts_with(bytes, "MZ"); }
bool looks_like_sfnt(std::span<const uint8_t> bytes) {
    return starts_with(bytes, std::string_view("\0\1\0\0", 4)) || starts_with(bytes, "true") ||
           starts_with(bytes, "OTTO");
}

// Each row: name, description (its label first), endings, recognises, read,
// write, what it holds.
constexpr FontFormat table[] = {
    {"bdf",
     "BDF 2.1 (X11, FontForge)",
     ".bdf",
     looks_like_bdf,
     read_freetype,
     write_bdf,
     {.ink_offsets = true}},
    {"pcf",
     "PCF (X11's compiled BDF)",
     ".pcf",
     looks_like_pcf,
     read_freetype,
     nullptr,
     {.ink_offsets = true}},
    {"fnt",
     ".fon/.fnt (Windows)",
     ".fon .fnt",
     looks_like_windows,
     read_freetype,
     nullptr,
     {.max_glyphs = 256, .max_key = 255, .keys = FormatKeys::codes}},
    {"otb",
     ".otb (bitmap-only OpenType, for desktop programs)",
     ".otb .ttf",
     looks_like_sfnt,
     read_freetype,
     write_otb,
     {.ink_offsets = true}},
    {"psf",
     "PSF (the Linux console, PSF2 written; fixed pitch only)",
     ".psf .psfu",
     looks_like_psf,
     read_psf,
     write_psf2,
     {.fixed_pitch = true, .keys = FormatKeys::codes}},
    {"psf1",
     "PSF1 (the console's older PSF; 8 wide, fixed pitch only)",
     "",
     nullptr,
     nullptr,
     write_psf1,
     {.max_glyphs = 512, .max_key = 0xFFFF, .fixed_pitch = true, .keys = FormatKeys::codes}},
    {"hex",
     ".hex (GNU Unifont; 8 or 16 wide, 14 rows above the baseline, 2 below)",
     ".hex",
     looks_like_hex,
     read_hex,
     write_hex,
     {.widths_8_16 = true}},
    {"vtb",
     "VTB (the tools' own fonts)",
     ".vtb .vtm",
     nullptr,
     nullptr,
     write_vtb,
     {.max_glyphs = 256, .max_key = 255, .keys = FormatKeys::codes}},
};

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool has_ending(const FontFormat& format, const std::string& name) {
    const std::string_view endings = format.endings;
    for (size_t at = 0; at < endings.size();) {
        const size_t end = std::min(endings.find(' ', at), endings.size());
        if (name.ends_with(endings.substr(at, end - at))) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

std::span<const FontFormat> font_formats() { return table; }

const FontFormat* format_named(const std::string& name) {
    for (const FontFormat& format : table)
        if (name == format.name) return &format;
    return nullptr;
}

const FontFormat* format_of_name(const std::string& file) {
    const std::string name = lower_case(without_compression_ending(file));
    for (const FontFormat& format : table)
        if (*format.endings && has_ending(format, name)) return &format;
    return nullptr;
}

const FontFormat* format_of(std::span<const uint8_t> bytes, const std::string& file) {
    for (const FontFormat& format : table)
        if (format.recognises && format.recognises(bytes)) return &format;
    return format_of_name(file);
}

const FontFormat& vtb_format() {
    static const FontFormat& vtb = *format_named("vtb");
    return vtb;
}

BitmapFont read_font(std::span<const uint8_t> bytes, const std::string& file,
                     const FontFormat* format, const ReadOptions& options) {
    if (const std::optional<std::vector<uint8_t>> inner = unpacked(bytes))
        return read_font(*inner, without_compression_ending(file), format, options);
    if (!format) format = format_of(bytes, file);
    try {
        return (format && format->read ? format->read : read_freetype)(bytes, options);
    } catch (const UnrecognisedFont& error) {
        throw FormatError("it is no font vtfont reads (" +
                          format_list(imported_format, FormatShown::labels, ", ") +
                          "), or a damaged one: " + error.what());
    }
}

void write_font(const FontFormat& format, const ByteSink& sink, const BitmapFont& font,
                const WriteOptions& options) {
    const Compression compression = compression_of_name(options.out_name);
    if (compression == Compression::lzw || compression == Compression::bzip2)
        throw FormatError("vtfont compresses only with gzip (.gz), not " +
                          options.out_name.substr(options.out_name.rfind('.')));
    if (compression == Compression::none) {
        format.write(sink, font, options);
        return;
    }
    std::vector<uint8_t> plain;
    format.write(memory_sink(plain), font, options);
    const std::vector<uint8_t> packed = gzip(plain);
    sink_write_block(sink, packed.data(), packed.size());
}

std::string format_list(bool (*wanted)(const FontFormat&), FormatShown shown,
                        const char* last_separator) {
    std::vector<std::string> items;
    for (const FontFormat& format : table)
        if (wanted(format))
            items.push_back(
                shown == FormatShown::names
                    ? std::string(format.name)
                    : std::string(format.description, std::strcspn(format.description, " ")));
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? last_separator : ", ") + items[i];
    return text;
}

bool imported_format(const FontFormat& format) { return format.read != nullptr; }

bool exported_format(const FontFormat& format) {
    return format.write != nullptr && &format != &vtb_format();
}

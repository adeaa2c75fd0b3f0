/*
 * Keeps the formats as constant rows of names, endings and function pointers, and answers lookups
 * by scanning them in order, so the first matching row wins. Reading strips compression, picks a
 * row from the caller, the bytes or the name, and calls its reader, with FreeType where the row
 * has none; writing calls the row's writer and compresses the result if the output's name asks for
 * it. Null pointers in a row mark what a format cannot do, and the lists for users can be filtered
 * by them.
 */
#include "formats/format_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "formats/bdf_writer.h"
#include "formats/bmfont_format.h"
#include "formats/c_source_format.h"
#include "formats/compression.h"
#include "formats/fnt_format.h"
#include "formats/fon_format.h"
#include "formats/freetype_reader.h"
#include "formats/gfx_format.h"
#include "formats/hex_reader.h"
#include "formats/hex_writer.h"
#include "formats/otb_writer.h"
#include "formats/pcf_writer.h"
#include "formats/png_sheet.h"
#include "formats/psf_reader.h"
#include "formats/psf_writer.h"
#include "formats/raw_format.h"
#include "formats/vtb_format.h"
#include "formats/yaff_format.h"

namespace {

bool starts_with(std::span<const uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool looks_like_bdf(std::span<const uint8_t> bytes) { return starts_with(bytes, "STARTFONT"); }
// The octal escape ends before the f; a hexadecimal one would take the f and c as more digits.
bool looks_like_pcf(std::span<const uint8_t> bytes) { return starts_with(bytes, "\1fcp"); }
bool looks_like_sfnt(std::span<const uint8_t> bytes) {
    // The length is given because the literal opens with a zero byte: without it the view would be
    // empty, and an empty magic matches any bytes.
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
    {"pcf", "PCF (X11's compiled BDF)", ".pcf", looks_like_pcf, read_freetype, write_pcf,
     pcf_holds},
    {"fnt", ".fnt (a Windows font, versions 2 and 3)", ".fnt", fnt_recognises, read_fnt, write_fnt,
     fnt_holds},
    {"fon", ".fon (a Windows font file of .fnt faces; one written)", ".fon", fon_recognises,
     read_fon, write_fon, fon_holds},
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
     // The console loads at most 512 glyphs.
     {.max_glyphs = 512, .fixed_pitch = true, .keys = FormatKeys::codes}},
    {"psf1",
     "PSF1 (the console's older PSF; 8 wide, fixed pitch only)",
     "",
     nullptr,
     nullptr,
     write_psf1,
     {.max_glyphs = 512, .max_key = 0xFFFF, .fixed_pitch = true, .keys = FormatKeys::codes}},
    // Before .hex: a yaff file may open with a label that looks like a .hex line.
    {"yaff", "yaff (plain text drawn in . and @, to edit and diff)", ".yaff", yaff_recognises,
     read_yaff, write_yaff, yaff_holds},
    {"hex",
     ".hex (GNU Unifont; 8 or 16 wide, 14 rows above the baseline, 2 below)",
     ".hex",
     looks_like_hex,
     read_hex,
     write_hex,
     {.widths_8_16 = true}},
    {"png", "PNG glyph sheet (every glyph on a labelled grid, to edit in an image editor)", ".png",
     png_sheet_recognises, read_png_sheet, write_png_sheet, png_sheet_holds},
    {"bmfont", "BMFont text descriptor and its PNG pages NAME_0.png, ... (game engines)", "",
     bmfont_recognises, read_bmfont, write_bmfont, bmfont_holds},
    {"c", "C source (bitmaps and a glyph table in a layout of our own)", ".h .c", nullptr, nullptr,
     write_c_source, c_source_holds},
    {"gfx", "GFX (the GFXfont header of Arduino-style display libraries)", "", nullptr, nullptr,
     write_gfx, gfx_holds},
    {"raw", "raw glyph rows (ROM dumps; --cell WxH, --first CODE)", ".bin .raw .rom", nullptr,
     read_raw, write_raw, raw_holds},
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

// Expects a lower-case name and single spaces between endings. For ".psf .psfu" the first pass
// tests characters 0 to 3, the second starts at 5 and, finding no further space, runs to the end
// at 10; an empty list gives false at once.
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
    // "Font.PSF.gz" becomes "font.psf" here and finds the psf row.
    const std::string name = lower_case(without_compression_ending(file));
    for (const FontFormat& format : table)
        if (*format.endings && has_ending(format, name)) return &format;
    return nullptr;
}

// The bytes count for more than the name, which is consulted only when no row recognises them. The
// answer may be null, or a row without a reader.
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
    // Each call removes one layer of compression and passes on the name without its compression
    // ending, until the bytes are plain. A null format stays null on the way, so detection sees
    // the unpacked bytes.
    if (const std::optional<std::vector<uint8_t>> inner = unpacked(bytes))
        return read_font(*inner, without_compression_ending(file), format, options);
    if (!format) format = format_of(bytes, file);
    try {
        // FreeType steps in both when no row was found and when the row has no reader, as with a
        // name ending in .h whose bytes nothing recognised.
        return (format && format->read ? format->read : read_freetype)(bytes, options);
    } catch (const UnrecognisedFont& error) {
        // Only this error is reworded; any other FormatError passes through with its own text.
        throw FormatError("it is no font vtfont reads (" +
                          format_list(imported_format, FormatShown::labels, ", ") +
                          "), or a damaged one: " + error.what());
    }
}

void write_font(const FontFormat& format, const ByteSink& sink, const BitmapFont& font,
                const WriteOptions& options) {
    const Compression compression = compression_of_name(options.out_name);
    // Refused before the writer runs, so nothing has reached the sink; the message quotes the name
    // from its last dot on.
    if (compression == Compression::lzw || compression == Compression::bzip2)
        throw FormatError("vtfont compresses only with gzip (.gz), not " +
                          options.out_name.substr(options.out_name.rfind('.')));
    if (compression == Compression::none) {
        format.write(sink, font, options);
        return;
    }
    // The font is built in memory first, so a writer that throws leaves the sink untouched.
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
    // Three items with " or " as the last separator give "a, b or c"; testing for the first item
    // before the last keeps a single item free of any separator.
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? last_separator : ", ") + items[i];
    return text;
}

bool imported_format(const FontFormat& format) { return format.read != nullptr; }

bool exported_format(const FontFormat& format) {
    // The row is compared by address, so it must be the table's own and not a copy.
    return format.write != nullptr && &format != &vtb_format();
}

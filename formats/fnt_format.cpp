/*
 * Turns the bytes of a Windows .fnt into a BitmapFont and back. Reading checks the header, then
 * walks the glyph table and turns each glyph's column strips into rows of bits. Writing measures
 * the ink of all glyphs to fix one cell, draws each glyph into strips on that cell, and only then
 * chooses the version, because the choice hangs on the total size and in turn sets the header
 * length and the offsets. The character set byte and the code page name are matched through one
 * table in both directions.
 */
#include "formats/fnt_format.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "formats/code_page.h"
#include "formats/glyph_ink.h"
#include "formats/little_endian.h"
#include "formats/magic/windows_headers.h"

namespace {

// The public header gives this offset as a number of its own; the build stops if the two drift
// apart.
static_assert(fnt_face_at == fnt_face_offset_at);

constexpr size_t version2_header = fnt_version2_header;
constexpr size_t version3_header = fnt_version3_header;
// Text that fills all 60 bytes has no NUL after it, so reading is bounded by this length too.
constexpr size_t copyright_length = 60;
constexpr int resolution = 96;  // dots an inch, as Windows' screen fonts say

// The Windows character sets and the code pages they name.
const struct {
    uint8_t charset;
    const char* code_page;
} charsets[] = {
    {0, "CP1252"},   {255, "CP437"},  {238, "CP1250"}, {204, "CP1251"},
    {161, "CP1253"}, {162, "CP1254"}, {177, "CP1255"}, {178, "CP1256"},
    {186, "CP1257"}, {163, "CP1258"}, {222, "CP874"},  {77, "MACINTOSH"},
};
// The OEM set names the machine's own code page, so it stands for codes
// without a named one.
constexpr uint8_t oem_charset = 255;
constexpr uint8_t ansi_charset = 0;

// Ignores case. Passing both ends makes names of different lengths unequal, and the casts matter
// because toupper is undefined for negative char values.
bool same_name(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// Tries each entry by name and then by its characters, so another name of a listed page is found:
// "IBM437" matches no entry's name but has CP437's characters and gives 255. A name code_page does
// not know can match by name only.
uint8_t charset_of(const std::string& page_name) {
    if (page_name.empty()) return oem_charset;
    // Windows' ANSI page gives Latin-1's characters to every printable code.
    if (same_name(page_name, "ISO-8859-1")) return ansi_charset;
    const std::optional<CodePage> page = code_page(page_name);
    std::string known;
    for (const auto& entry : charsets) {
        if (same_name(page_name, entry.code_page)) return entry.charset;
        const std::optional<CodePage> named = code_page(entry.code_page);
        if (page && named && same_characters(*page, *named)) return entry.charset;
        known += std::string(known.empty() ? "" : ", ") + entry.code_page;
    }
    throw FormatError("a .fnt names its code page by a Windows character set, and none is " +
                      page_name + " (" + known + ", ISO-8859-1)");
}

// A character set outside the table gives an empty name, which charset_of turns into the OEM set
// if the font is written again.
std::string code_page_of(uint8_t charset) {
    for (const auto& entry : charsets)
        if (entry.charset == charset) return entry.code_page;
    return "";
}

// Where a glyph's ink lies from its origin: columns left..right, rows
// bottom..top above the baseline.
struct Ink {
    // While this is false the four bounds mean nothing, so callers test it first.
    bool any = false;
    int left = 0, right = 0, bottom = 0, top = 0;
};

// Image rows count downwards and baseline rows upwards, so the first inked row gives the top. With
// bottom -1 and height 4, row 0 lies at 2 and row 3 at -1.
Ink ink_of(const BitmapGlyph& glyph) {
    const GlyphInk ink = glyph_ink(glyph);
    const int top_row = glyph.bottom + glyph.height - 1;
    return {ink.any, glyph.left + ink.first_column, glyph.left + ink.last_column,
            top_row - ink.last_row, top_row - ink.first_row};
}

// One code's glyph on the cell: its width and its column strips.
struct Cell {
    int width = 0;
    std::vector<uint8_t> strips;  // (width + 7) / 8 strips of `rows` bytes
};

// Draws the glyph's ink into strips. The ascent and rows must already cover that ink, as
// fnt_resource_bytes ensures by growing them first; otherwise y would fall outside the strips.
Cell cell_of(const BitmapGlyph& glyph, int ascent, int rows) {
    const Ink ink = ink_of(glyph);
    const int advance = std::max(glyph.advance, 0);
    // The format has no room for ink left of the origin, so the whole glyph moves right. Ink from
    // column -1 to 3 with an advance of 3 gives a shift of 1 and a width of max(3, 4) + 1 = 5.
    const int shift = ink.any ? std::max(0, -ink.left) : 0;
    const long width = ink.any ? std::max<long>(advance, ink.right + 1L) + shift : advance;
    if (width > 0xFFFF)
        throw FormatError("the glyph of code " + std::to_string(glyph.code) + " is " +
                          std::to_string(width) + " pixels wide; a .fnt glyph is at most 65,535");
    Cell cell{static_cast<int>(width), {}};
    // The width limit above and the caller's limit on rows keep this product within an int: at
    // most 8192 strips of 65,535 rows.
    cell.strips.assign(static_cast<size_t>((cell.width + 7) / 8 * rows), 0);
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column) {
            // Blank pixels must be skipped before the position is worked out, since only inked
            // ones are sure to lie on the cell.
            if (!glyph_pixel(glyph, column, row)) continue;
            const int x = glyph.left + column + shift;
            // Turns a height above the baseline into a row from the cell's top: with ascent 3,
            // bottom -1 and height 4, row 0 gives 0 and row 3 gives 3.
            const int y = ascent - 1 - (glyph.bottom + glyph.height - 1 - row);
            // Strips lie one after another, each `rows` bytes long. With 4 rows, the pixel at x 9,
            // y 1 is bit 0x40 of byte 1 * 4 + 1 = 5.
            cell.strips[static_cast<size_t>(x / 8 * rows + y)] |=
                static_cast<uint8_t>(0x80 >> x % 8);
        }
    return cell;
}

// Matches case and any part of a word: "SemiBold" has "Bold", "Semibold" does not.
bool style_has(const std::string& style, const char* word) {
    return style.find(word) != std::string::npos;
}

// The writer stores 700 or 400, so bold and regular come back as they were; other words of a style
// are lost.
std::string style_of(uint32_t weight, bool italic) {
    const bool bold = weight >= 600;
    if (bold && italic) return "Bold Italic";
    return bold ? "Bold" : italic ? "Italic" : "Regular";
}

// A text field of at most `length` bytes, up to its first NUL.
std::string text_at(std::span<const uint8_t> bytes, size_t at, size_t length) {
    // Stops at the NUL, the length or the end of the bytes, whichever comes first, then drops the
    // spaces that pad the field.
    std::string text;
    for (size_t i = at; i < bytes.size() && i < at + length && bytes[i] != 0; ++i)
        text += static_cast<char>(bytes[i]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// Damage to the header or the table throws, while a glyph whose bits lie outside the bytes is only
// noted and left out. The size checks come before the reads they guard.
BitmapFont fnt_font(std::span<const uint8_t> bytes) {
    if (bytes.size() < version2_header)
        throw FormatError("it holds " + std::to_string(bytes.size()) +
                          " bytes, fewer than a .fnt header's " + std::to_string(version2_header));
    const uint32_t version = get_le16(bytes, fnt_version_at);
    if (version != 0x200 && version != 0x300)
        throw FormatError("it is no .fnt of version 2 or 3 (its header says version " +
                          std::to_string(version >> 8) + "." + std::to_string(version & 0xFF) +
                          ")");
    const bool version3 = version == 0x300;
    if (version3 && bytes.size() < version3_header)
        throw FormatError("its version 3 header needs 148 bytes, and it holds " +
                          std::to_string(bytes.size()));
    if (get_le16(bytes, fnt_type_at) & 1)
        throw FormatError("it is a vector font, not a bitmap font");
    const int rows = static_cast<int>(get_le16(bytes, fnt_pixel_height_at));
    const int ascent = static_cast<int>(get_le16(bytes, fnt_ascent_at));
    // An ascent equal to the cell's rows is allowed and gives a descent of 0.
    if (rows == 0 || ascent > rows)
        throw FormatError("its cell of " + std::to_string(rows) +
                          " rows cannot have an ascent of " + std::to_string(ascent));
    const int first = bytes[fnt_first_code_at], last = bytes[fnt_last_code_at];
    if (first > last)
        throw FormatError("its first code " + std::to_string(first) + " lies after its last " +
                          std::to_string(last));

    BitmapFont font;
    font.ascent = ascent;
    font.descent = rows - ascent;
    // The pixel size is the cell without its internal leading: 16 rows with a leading of 3 give
    // 13. A leading as tall as the cell would leave nothing, so the cell's own height is taken
    // then.
    const int leading = static_cast<int>(get_le16(bytes, fnt_internal_leading_at));
    font.pixel_size = leading < rows ? rows - leading : rows;
    font.style = style_of(get_le16(bytes, fnt_weight_at), bytes[fnt_italic_at] != 0);
    font.code_page = code_page_of(bytes[fnt_charset_at]);
    const uint32_t face = get_le32(bytes, fnt_face_at);
    // The name runs to its NUL or the end of the bytes; an offset past the end gives an empty
    // family instead of an error.
    font.family = face < bytes.size() ? text_at(bytes, face, bytes.size() - face) : "";
    if (const std::string copyright = text_at(bytes, fnt_copyright_at, copyright_length);
        !copyright.empty())
        font.properties.emplace_back("COPYRIGHT", copyright);

    const size_t table = version3 ? version3_header : version2_header;
    // An entry is a 2-byte width and the offset of the bits, 2 bytes long in version 2 and 4 in
    // version 3.
    const size_t entry_size = version3 ? 6 : 4;
    const size_t count = static_cast<size_t>(last - first + 1);
    // This one check covers the entry reads in the loop below, which have no bounds check of their
    // own.
    if (table + count * entry_size > bytes.size())
        throw FormatError("its table of " + std::to_string(count) + " glyphs reaches past its " +
                          std::to_string(bytes.size()) + " bytes");
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = table + i * entry_size;
        BitmapGlyph glyph;
        glyph.code = first + static_cast<int>(i);
        // The file gives one number per glyph, so it serves as both the image's width and the
        // advance.
        glyph.width = glyph.advance = static_cast<int>(get_le16(bytes, entry));
        glyph.height = rows;
        glyph.bottom = -font.descent;
        const size_t at = version3 ? get_le32(bytes, entry + 2) : get_le16(bytes, entry + 2);
        const size_t strips = static_cast<size_t>(glyph_row_bytes(glyph));
        // The offset is compared first, so that the unsigned subtraction cannot wrap round.
        if (at > bytes.size() || strips * static_cast<size_t>(rows) > bytes.size() - at) {
            font.unreadable_codes.push_back(glyph.code);
            continue;
        }
        glyph.bits.assign(strips * static_cast<size_t>(rows), 0);
        // Turns strips into rows. With 4 rows and 2 strips, the byte of strip 1, row 2 is read at
        // offset 1 * 4 + 2 = 6 and stored at 2 * 2 + 1 = 5.
        for (size_t strip = 0; strip < strips; ++strip)
            for (size_t row = 0; row < static_cast<size_t>(rows); ++row)
                glyph.bits[row * strips + strip] =
                    bytes[at + strip * static_cast<size_t>(rows) + row];
        // For a width of 9 the mask is the low byte of 0xFF00 >> 1, 0x80, which keeps one pixel. A
        // width of 0 has no strips and does not enter here, so strips - 1 cannot wrap.
        if (glyph.width % 8 != 0)  // nothing past the glyph's width
            for (size_t row = 0; row < static_cast<size_t>(rows); ++row)
                glyph.bits[row * strips + strips - 1] &=
                    static_cast<uint8_t>(0xFF00 >> (glyph.width % 8));
        font.glyphs.push_back(std::move(glyph));
    }
    if (font.glyphs.empty())  // count > 0: every glyph was unreadable
        throw FormatError("every glyph reaches past the file's " + std::to_string(bytes.size()) +
                          " bytes");
    // Only the glyphs that could be read are compared, so an unreadable one of another width does
    // not make the font proportional.
    const bool one_width = std::all_of(
        font.glyphs.begin(), font.glyphs.end(),
        [&](const BitmapGlyph& glyph) { return glyph.advance == font.glyphs.front().advance; });
    font.spacing = one_width ? Spacing::character_cell : Spacing::proportional;
    return font;
}

BitmapFont read_fnt(std::span<const uint8_t> bytes, const ReadOptions&) { return fnt_font(bytes); }

std::vector<uint8_t> fnt_resource_bytes(const BitmapFont& font) {
    if (font.glyphs.empty()) throw FormatError("a .fnt needs at least one glyph");
    const uint8_t charset = charset_of(font.code_page);
    // The cell starts from the font's own measures and only grows: with an ascent of 2, ink
    // reaching row 3 makes it 4.
    int ascent = font.ascent, descent = font.descent;
    // Sorts the glyphs by code and shows up duplicates. The pointers refer into font.glyphs, which
    // stays unchanged throughout.
    std::vector<const BitmapGlyph*> by_code(256, nullptr);
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.code < 0 || glyph.code > 255)
            throw FormatError(
                "a .fnt glyph has a code of 0 to 255, and one has " +
                (glyph.code == no_key ? std::string("none") : std::to_string(glyph.code)));
        if (by_code[static_cast<size_t>(glyph.code)])
            throw FormatError("code " + std::to_string(glyph.code) + " has two glyphs");
        by_code[static_cast<size_t>(glyph.code)] = &glyph;
        const Ink ink = ink_of(glyph);
        if (ink.any)
            ascent = std::max(ascent, ink.top + 1), descent = std::max(descent, -ink.bottom);
    }
    const int rows = ascent + descent;
    if (rows <= 0 || rows > 0xFFFF)
        throw FormatError("a .fnt cell is 1 to 65,535 rows tall, and this one " +
                          std::to_string(rows));

    // At least one slot is filled by now, so both searches succeed. Counting from the reverse end
    // gives the index plus one, hence the - 1.
    const auto first = static_cast<size_t>(
        std::find_if(by_code.begin(), by_code.end(), [](auto* g) { return g; }) - by_code.begin());
    const size_t last = static_cast<size_t>(
        by_code.rend() - std::find_if(by_code.rbegin(), by_code.rend(), [](auto* g) { return g; }) -
        1);
    std::vector<Cell> cells(last - first + 1);
    // Has to be known over all the real glyphs before any gap is filled, which is why the codes
    // are walked twice.
    int narrowest = INT32_MAX;
    for (size_t code = first; code <= last; ++code)
        if (by_code[code]) {
            cells[code - first] = cell_of(*by_code[code], ascent, rows);
            narrowest = std::min(narrowest, cells[code - first].width);
        }
    size_t bits_size = 0, width_bytes = 0;
    int widest = 0;
    long width_sum = 0;
    for (size_t code = first; code <= last; ++code) {
        Cell& cell = cells[code - first];
        if (!by_code[code]) {
            // At least 1, even where the narrowest real glyph has width 0.
            cell.width = std::max(narrowest, 1);
            cell.strips.assign(static_cast<size_t>((cell.width + 7) / 8 * rows), 0);
        }
        bits_size += cell.strips.size();
        width_bytes += static_cast<size_t>((cell.width + 7) / 8);
        widest = std::max(widest, cell.width);
        width_sum += cell.width;
    }
    // Gap cells count too, but with the narrowest width they do not spoil a font of one width
    // above 0.
    const bool fixed = std::all_of(cells.begin(), cells.end(),
                                   [&](const Cell& cell) { return cell.width == widest; });
    const std::string face_name = font.family.empty() ? "vtfont" : font.family;
    // One more table entry ends the table.
    const auto layout = [&](size_t header, size_t entry) {
        return header + (cells.size() + 1) * entry + bits_size + face_name.size() + 1;
    };
    // Version 2 offsets have 16 bits, so the whole layout, face name and its NUL included, must
    // fit 0xFFFF. Three glyphs of 4, 3 and 9 pixels on 4 rows, named "Fixture", take 118 + 16 + 16
    // + 8 = 158 bytes.
    const bool version3 = layout(version2_header, 4) > 0xFFFF;
    const size_t header = version3 ? version3_header : version2_header;
    const size_t entry_size = version3 ? 6 : 4;
    const size_t bits_at = header + (cells.size() + 1) * entry_size;
    // A smaller version 2 file is padded to the length of a version 3 header.
    const size_t file_size = std::max(layout(header, entry_size), version3_header);
    if (file_size > UINT32_MAX) throw FormatError("the font would exceed a .fnt's 4 GiB");

    // The header must have its full length first, since the set_ calls write in place; fields not
    // set stay 0. The put_ calls further down append.
    std::vector<uint8_t> out(header, 0);
    set_le16(out, fnt_version_at, version3 ? 0x300 : 0x200);
    set_le32(out, fnt_size_at, static_cast<int64_t>(file_size));
    for (const auto& [name, value] : font.properties)
        if (name == "COPYRIGHT")
            std::copy_n(value.begin(), std::min(value.size(), copyright_length),
                        out.begin() + fnt_copyright_at);
    // Held to the cell's height so that the internal leading, rows - pixel_size, cannot go
    // negative.
    const int pixel_size = font.pixel_size > 0 ? std::min(font.pixel_size, rows) : rows;
    // Points at 72 to the inch, rounded to the nearest: 13 pixels give (936 + 48) / 96 = 10.
    set_le16(out, fnt_points_at, (pixel_size * 72 + resolution / 2) / resolution);
    set_le16(out, fnt_vertical_resolution_at, resolution);
    set_le16(out, fnt_horizontal_resolution_at, resolution);
    set_le16(out, fnt_ascent_at, ascent);
    set_le16(out, fnt_internal_leading_at, rows - pixel_size);
    out[fnt_italic_at] = style_has(font.style, "Italic") || style_has(font.style, "Oblique");
    set_le16(out, fnt_weight_at, style_has(font.style, "Bold") ? 700 : 400);
    out[fnt_charset_at] = charset;
    set_le16(out, fnt_pixel_width_at, fixed ? widest : 0);
    set_le16(out, fnt_pixel_height_at, rows);
    // A fixed font is of the modern family; bit 0 says the pitch varies.
    out[fnt_pitch_and_family_at] = fixed ? 0x30 : 0x01;
    // Gap glyphs count in the average, which is rounded down: 4, 3 and 9 give 5.
    set_le16(out, fnt_average_width_at, width_sum / static_cast<long>(cells.size()));
    set_le16(out, fnt_maximum_width_at, widest);
    out[fnt_first_code_at] = static_cast<uint8_t>(first);
    out[fnt_last_code_at] = static_cast<uint8_t>(last);
    // The default and break codes are stored counted from the first code: with first 32, '?' (63)
    // becomes 31. A code outside the range gives 0, the first glyph.
    const auto relative = [&](size_t code) {
        return code >= first && code <= last ? code - first : 0;
    };
    out[fnt_default_code_at] = static_cast<uint8_t>(relative('?'));
    out[fnt_break_code_at] = static_cast<uint8_t>(relative(' '));
    // The bytes of one pixel row across all glyphs, rounded up to an even number: 5 becomes 6.
    set_le16(out, fnt_width_bytes_at, static_cast<int64_t>((width_bytes + 1) & ~size_t{1}));
    set_le32(out, fnt_face_at, static_cast<int64_t>(bits_at + bits_size));
    set_le32(out, fnt_bits_offset_at, static_cast<int64_t>(bits_at));
    if (version3)  // one colour; fixed or proportional
        set_le32(out, fnt_flags_at, 0x10 | (fixed ? 0x01 : 0x02));

    // These offsets hold only while the strips are appended below in the same order as the
    // entries, with nothing between table and strips.
    size_t at = bits_at;
    for (const Cell& cell : cells) {
        put_le16(out, cell.width);
        if (version3)
            put_le32(out, static_cast<int64_t>(at));
        else
            put_le16(out, static_cast<int64_t>(at));
        at += cell.strips.size();
    }
    // The closing entry has width 0 and points just past the last strip, where the face name
    // starts.
    put_le16(out, 0);
    version3 ? put_le32(out, static_cast<int64_t>(at)) : put_le16(out, static_cast<int64_t>(at));
    for (const Cell& cell : cells) out.insert(out.end(), cell.strips.begin(), cell.strips.end());
    out.insert(out.end(), face_name.begin(), face_name.end());
    // Adds the face name's NUL, which file_size counts, and any padding.
    out.resize(file_size, 0);
    return out;
}

// The bytes are complete before the sink sees the first one, so a refused font leaves no partial
// output.
void write_fnt(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    const std::vector<uint8_t> bytes = fnt_resource_bytes(font);
    sink_write_block(sink, bytes.data(), bytes.size());
}

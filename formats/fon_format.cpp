/*
 * Reads and writes 16-bit NE executables that carry bitmap faces as resources. Reading walks the
 * resource table once to collect spans into the caller's bytes, then parses one face by number, or
 * parses each in turn to match a size. Writing builds the headers and tables in separate buffers
 * first, because their sizes decide the alignment shift and the resource offsets; these are
 * patched in before the buffers are joined in the order the offsets assume.
 */
#include "formats/fon_format.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "formats/fnt_format.h"
#include "formats/little_endian.h"
#include "formats/magic/windows_headers.h"

namespace {

constexpr size_t resource_table_at = 36;  // fields of the NE header
constexpr size_t resident_names_at = 38;
constexpr uint32_t font_directory_type = 0x8007;  // integer resource types
constexpr uint32_t font_type = 0x8008;
constexpr size_t resource_entry_size = 12;  // offset, length, flags, id, handle, usage
// Resource offsets and lengths count units of 2^shift bytes; beyond 16
// the file's offsets would not fit in 32 bits.
constexpr uint32_t largest_shift = 16;

bool has(std::span<const uint8_t> bytes, size_t at, const char* magic) {
    return at <= bytes.size() && bytes.size() - at >= 2 && bytes[at] == magic[0] &&
           bytes[at + 1] == magic[1];
}

// Testing the position first keeps the subtraction from wrapping, and comparing count with what is
// left avoids the overflow that at + count could have.
std::span<const uint8_t> need(std::span<const uint8_t> bytes, size_t at, size_t count) {
    if (at > bytes.size() || count > bytes.size() - at)
        throw FormatError("its resource table reaches past the file's " +
                          std::to_string(bytes.size()) + " bytes");
    return bytes.subspan(at, count);
}

// The bytes of every font resource, in the resource table's order.
std::vector<std::span<const uint8_t>> font_resources(std::span<const uint8_t> bytes) {
    const size_t ne = ne_header(bytes);
    // The PE test reads the new header's offset, so it first requires a whole DOS header; has()
    // then copes with an offset beyond the end.
    if (ne == 0)
        throw FormatError(has(bytes, 0, "MZ") && bytes.size() >= dos_header_size &&
                                  has(bytes, get_le32(bytes, new_header_at), "PE")
                              ? "it is a 32-bit (PE) executable; only 16-bit (NE) .fon files "
                                "are read"
                              : "it is no .fon: no 16-bit (NE) executable");
    size_t at = ne + get_le16(bytes, ne + resource_table_at);
    const uint32_t shift = get_le16(need(bytes, at, 2), 0);
    if (shift > largest_shift)
        throw FormatError("its resources are aligned to 2^" + std::to_string(shift) +
                          " bytes, more than an NE file's offsets can count");
    at += 2;
    std::vector<std::span<const uint8_t>> fonts;
    for (;;) {
        // Only two bytes are asked for here, because the zero type that ends the table need not
        // have a full 8-byte block header after it.
        const uint32_t type = get_le16(need(bytes, at, 2), 0);
        if (type == 0) break;
        const size_t count = get_le16(need(bytes, at, 8), 2);
        at += 8;
        const std::span<const uint8_t> entries = need(bytes, at, count * resource_entry_size);
        // Stepping past the entries before the type test keeps the walk in step when a block of
        // another type, such as the font directory, is skipped.
        at += entries.size();
        if (type != font_type) continue;
        for (size_t i = 0; i < count; ++i) {
            // With a shift of 4, a stored 15 means byte 240; the largest case, 65535 at shift 16,
            // is 4294901760, still below 2^32.
            const size_t offset = size_t{get_le16(entries, i * resource_entry_size)} << shift;
            const size_t length = size_t{get_le16(entries, i * resource_entry_size + 2)} << shift;
            if (offset >= bytes.size())
                throw FormatError("font resource " + std::to_string(fonts.size()) +
                                  " lies past the file's " + std::to_string(bytes.size()) +
                                  " bytes");
            // The last one's length may count the alignment past the end.
            fonts.push_back(bytes.subspan(offset, std::min(length, bytes.size() - offset)));
        }
    }
    if (fonts.empty()) throw FormatError("it holds no font resource");
    return fonts;
}

int cell_height(const BitmapFont& font) { return font.ascent + font.descent; }

std::string face_text(size_t number, const BitmapFont& font) {
    return std::to_string(number) + " (" + (font.family.empty() ? "unnamed" : font.family) + ", " +
           std::to_string(font.pixel_size) + " px, " + std::to_string(cell_height(font)) + " rows)";
}

// Rounds the size up to a multiple of 2^shift with zeros: at shift 4, 69 bytes become 80, while 80
// stay 80.
void align(std::vector<uint8_t>& out, uint32_t shift) {
    out.resize((out.size() + (size_t{1} << shift) - 1) >> shift << shift, 0);
}

void put_name(std::vector<uint8_t>& out, const std::string& name) {
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}

// The module's name: the family's letters and digits, in capitals.
std::string module_name(const BitmapFont& font) {
    // At most eight characters are kept, so "Old Terminal 9" gives "OLDTERMI"; a family with no
    // letter or digit falls back to "FONT".
    std::string name;
    for (const char c : font.family)
        if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < 8)
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name.empty() ? "FONT" : name;
}

// The font directory of one font: its ordinal, the header's fields and the
// device's and face's names.
std::vector<uint8_t> font_directory(const std::vector<uint8_t>& fnt) {
    std::vector<uint8_t> out;
    // The first 1 counts the fonts, the second is this font's ordinal, which has to agree with the
    // integer id 1 that write_fon gives the font resource.
    put_le16(out, 1);
    put_le16(out, 1);
    out.insert(out.end(), fnt.begin(), fnt.begin() + fnt_directory_fields);
    out.push_back(0);  // no device
    const size_t face = get_le32(fnt, fnt_face_offset_at);
    out.insert(out.end(), fnt.begin() + static_cast<long>(face),
               std::find(fnt.begin() + static_cast<long>(face), fnt.end(), 0));
    out.push_back(0);
    return out;
}

}  // namespace

BitmapFont read_fon(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const std::vector<std::span<const uint8_t>> resources = font_resources(bytes);
    // An explicit face wins over a size, and only that face is parsed, so trouble in another face
    // does not stop it.
    if (options.face >= 0) {
        if (static_cast<size_t>(options.face) >= resources.size())
            throw FormatError("it holds " + std::to_string(resources.size()) +
                              " faces, numbered from 0; there is no face " +
                              std::to_string(options.face));
        return fnt_font(resources[static_cast<size_t>(options.face)]);
    }
    // One face in memory at a time: a crafted file may hold thousands.
    std::vector<size_t> by_pixels, by_height;
    std::string list;
    for (size_t i = 0; i < resources.size(); ++i) {
        const BitmapFont face = fnt_font(resources[i]);
        // With no size asked for, every face qualifies, so a lone face is returned and several
        // lead to the error below.
        if (options.size < 0 || face.pixel_size == options.size) by_pixels.push_back(i);
        if (cell_height(face) == options.size) by_height.push_back(i);
        list += (i == 0 ? "" : ", ") + face_text(i, face);
    }
    // Row counts matter only when no face has the pixel size: size 16 picks a 13-pixel face of 16
    // rows only if no face is 16 pixels.
    const std::vector<size_t>& chosen = by_pixels.empty() ? by_height : by_pixels;
    if (chosen.size() == 1) return fnt_font(resources[chosen.front()]);
    throw FormatError("it holds " + std::to_string(resources.size()) + " faces" +
                      (chosen.empty() && options.size >= 0
                           ? ", none of " + std::to_string(options.size) + " pixels"
                           : "") +
                      "; choose one with --face: " + list);
}

void write_fon(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    const std::vector<uint8_t> fnt = fnt_resource_bytes(font);
    const std::vector<uint8_t> directory = font_directory(fnt);

    // The DOS header, and a DOS program that only exits.
    std::vector<uint8_t> out(dos_header_size, 0);
    out[0] = 'M', out[1] = 'Z';
    const uint8_t dos_program[] = {0xB8, 0x01, 0x4C, 0xCD, 0x21};  // exit with status 1
    out.insert(out.end(), std::begin(dos_program), std::end(dos_program));
    // 64 bytes of header and 5 of program are padded to 80, so the NE header starts at 0x50.
    align(out, 4);
    const size_t ne = out.size();
    set_le16(out, 2, static_cast<int64_t>(ne));  // bytes of the DOS image's only page
    set_le16(out, 4, 1);
    set_le16(out, 8, dos_header_size / 16);
    set_le16(out, 12, 0xFFFF);
    set_le16(out, 0x18, dos_header_size);
    set_le32(out, new_header_at, static_cast<int64_t>(ne));

    // The tables after the NE header, their offsets from it: resources,
    // resident names, module references (none), imported names (none),
    // entries (none), then the non-resident names.
    std::vector<uint8_t> tables;
    const size_t resources_at = ne_header_size;
    std::vector<uint8_t> resources;
    put_le16(resources, 0);  // the shift, set below
    // Each type block opens with 8 bytes (type, count, four reserved), so this is where the
    // block's 12-byte entry will start: 2 + 8 = 10 here, and 22 + 8 = 30 for the font. The entries
    // stay zero until the offsets are known.
    const size_t directory_entry = resources.size() + 8;
    put_le16(resources, font_directory_type);
    put_le16(resources, 1);
    put_le32(resources, 0);
    resources.resize(resources.size() + resource_entry_size, 0);
    const size_t font_entry = resources.size() + 8;
    put_le16(resources, font_type);
    put_le16(resources, 1);
    put_le32(resources, 0);
    resources.resize(resources.size() + resource_entry_size, 0);
    put_le16(resources, 0);  // no more types
    resources.push_back(0);  // no resource names
    const size_t resident_at = resources_at + resources.size();
    std::vector<uint8_t> names;
    put_name(names, module_name(font));
    put_le16(names, 0);
    names.push_back(0);
    const size_t imported_at = resident_at + names.size();
    names.push_back(0);
    const size_t entries_at = resident_at + names.size();
    put_le16(names, 0);
    // Unlike the other table offsets, this one counts from the start of the file, hence the added
    // ne.
    const size_t nonresident_at = ne + resident_at + names.size();
    std::vector<uint8_t> description;
    // Windows takes the description's resolutions as the fonts' own.
    put_name(description, "FONTRES 100,96,96 : " + (font.family.empty() ? "vtfont" : font.family) +
                              " " + std::to_string(font.pixel_size));
    put_le16(description, 0);
    description.push_back(0);

    std::vector<uint8_t> header(ne_header_size, 0);
    header[0] = 'N', header[1] = 'E';
    header[2] = 5;  // linker version
    set_le16(header, 4, static_cast<int64_t>(entries_at));
    set_le16(header, 6, 2);
    set_le16(header, 12, 0x8000);  // a library module
    set_le16(header, 32, static_cast<int64_t>(description.size()));
    set_le16(header, 34, resources_at);  // no segments
    set_le16(header, resource_table_at, resources_at);
    set_le16(header, resident_names_at, static_cast<int64_t>(resident_at));
    set_le16(header, 40, static_cast<int64_t>(imported_at));
    set_le16(header, 42, static_cast<int64_t>(imported_at));
    set_le32(header, 44, static_cast<int64_t>(nonresident_at));
    header[54] = 2;                // for Windows
    set_le16(header, 62, 0x0300);  // version 3.0

    const size_t end_of_tables = nonresident_at + description.size();
    uint32_t shift = 4;
    // The shift grows until every offset and length fits a 16-bit count of units, allowing three
    // units for the three paddings. Shift 4 reaches 1048560 bytes, so a 1500000-byte font moves to
    // 5, which reaches 2097120.
    while (end_of_tables + directory.size() + fnt.size() + (size_t{3} << shift) > size_t{0xFFFF}
                                                                                      << shift)
        if (++shift > largest_shift) throw FormatError("the font is too large for a .fon");
    set_le16(resources, 0, shift);
    const auto units = [shift](size_t count) {
        return static_cast<int64_t>((count + (size_t{1} << shift) - 1) >> shift);
    };
    // These positions must come out as the align calls below make them, or the entries would point
    // beside the data: tables ending at 241 put the directory at 256.
    size_t directory_at = (end_of_tables + (size_t{1} << shift) - 1) >> shift << shift;
    size_t fnt_at = (directory_at + directory.size() + (size_t{1} << shift) - 1) >> shift << shift;
    for (const auto& [entry, at, size] :
         {std::tuple{directory_entry, directory_at, directory.size()},
          std::tuple{font_entry, fnt_at, fnt.size()}}) {
        // The position is already a multiple of the unit, so the shift loses nothing; the size is
        // rounded up, so a length may include padding.
        set_le16(resources, entry, static_cast<int64_t>(at >> shift));
        set_le16(resources, entry + 2, units(size));
        set_le16(resources, entry + 4, 0x1C30);  // movable, shared, discardable
        set_le16(resources, entry + 6, 0x8001);  // integer id 1
    }

    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), resources.begin(), resources.end());
    out.insert(out.end(), names.begin(), names.end());
    out.insert(out.end(), description.begin(), description.end());
    align(out, shift);
    out.insert(out.end(), directory.begin(), directory.end());
    align(out, shift);
    out.insert(out.end(), fnt.begin(), fnt.end());
    // Pads the end so that the font's rounded-up length stays inside the file.
    align(out, shift);
    sink_write_block(sink, out.data(), out.size());
}

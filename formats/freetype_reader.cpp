#include "formats/freetype_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/code_text.h"
#include "fontlib/font_file.h"
#include "formats/code_page.h"
#include "formats/code_placement.h"
#include "formats/freetype_library.h"
#include "formats/strike_list.h"

namespace {

// FreeType's own words for its errors: Debian's library is built without
// them, but its error list can be read into a table this way.
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    { 0, nullptr }        \
    }                     \
    ;
const struct {
    int code;
    const char* text;
} freetype_errors[] =
#include FT_ERRORS_H

    std::string freetype_error(FT_Error error) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%02x", error);
    for (const auto& known : freetype_errors)
        if (known.text && known.code == error)
            return std::string("FreeType error ") + number + ", " + known.text;
    return std::string("FreeType error ") + number;
}

using Library = std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)>;
using Face = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;

Library open_library() {
    FT_Library library = nullptr;
    if (const FT_Error error = freetype().init_freetype(&library))
        throw FormatError("FreeType could not start (" + freetype_error(error) + ")");
    return Library(library, freetype().done_freetype);
}

// Face `index` of the file.
Face open_face(FT_Library library, std::span<const uint8_t> bytes, FT_Long index) {
    FT_Face face = nullptr;
    const FT_Error error = freetype().new_memory_face(
        library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face);
    if (error) throw UnrecognisedFont(freetype_error(error));
    return Face(face, freetype().done_face);
}

void add_strikes(FT_Face face, int index, std::vector<Strike>& strikes) {
    for (int k = 0; k < face->num_fixed_sizes; ++k) {
        const FT_Bitmap_Size& size = face->available_sizes[k];
        strikes.push_back({index, k, static_cast<int>((size.y_ppem + 32) >> 6), size.height});
    }
}

// Every bitmap strike of every face of the file, face 0 kept open: opening
// a BDF or PCF face parses the whole file, the largest part of reading one,
// and most files hold that one face alone.
std::vector<Strike> strikes_of(FT_Library library, std::span<const uint8_t> bytes, Face& first) {
    first = open_face(library, bytes, 0);
    std::vector<Strike> strikes;
    add_strikes(first.get(), 0, strikes);
    for (FT_Long index = 1; index < first->num_faces; ++index)
        add_strikes(open_face(library, bytes, index).get(), static_cast<int>(index), strikes);
    return strikes;
}

// The iconv name of the code page a font keyed by its own codes is in, as
// far as the font says: a BDF or PCF by its charset registry and encoding,
// a Windows font by its character set.
std::string own_encoding(FT_Face face) {
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (freetype().get_bdf_charset_id(face, &encoding, &registry) == 0 && encoding && registry) {
        for (const std::string& name :
             {std::string(registry) + "-" + encoding, std::string(encoding)})
            if (code_page(name)) return name;
        // A set of two-byte codes (JISX0208.1983-0) keeps the font's name
        // for it, by which its codes are given their characters.
        const std::string charset = std::string(registry) + "-" + encoding;
        return two_byte_set(charset) ? charset : "";
    }
    FT_WinFNT_HeaderRec header;
    if (freetype().get_winfnt_header(face, &header) == 0) {
        static const struct {
            FT_Byte charset;
            const char* name;
        } windows_charsets[] = {
            {FT_WinFNT_ID_CP1252, "CP1252"}, {FT_WinFNT_ID_OEM, "CP437"},
            {FT_WinFNT_ID_CP1250, "CP1250"}, {FT_WinFNT_ID_CP1251, "CP1251"},
            {FT_WinFNT_ID_CP1253, "CP1253"}, {FT_WinFNT_ID_CP1254, "CP1254"},
            {FT_WinFNT_ID_CP1255, "CP1255"}, {FT_WinFNT_ID_CP1256, "CP1256"},
            {FT_WinFNT_ID_CP1257, "CP1257"}, {FT_WinFNT_ID_CP1258, "CP1258"},
            {FT_WinFNT_ID_CP874, "CP874"},   {FT_WinFNT_ID_MAC, "MACINTOSH"},
        };
        for (const auto& known : windows_charsets)
            if (known.charset == header.charset) return known.name;
        return "";
    }
    if (face->charmap && face->charmap->encoding == FT_ENCODING_APPLE_ROMAN) return "MACINTOSH";
    return "";
}

// Far beyond any bitmap glyph; a crafted file cannot make the copy exhaust
// memory.
constexpr unsigned largest_bitmap_side = 4096;

// A glyph in messages: its code as the font's map names it.
std::string glyph_named(FT_ULong key, bool unicode) {
    char text[24];
    std::snprintf(text, sizeof text, unicode ? "U+%04lX" : "0x%02lx", key);
    return text;
}

// The glyph FreeType rendered into the slot, for the key: a one-bit bitmap
// copied row by row, its advance and offsets.
BitmapGlyph copied_glyph(FT_GlyphSlot slot, FT_ULong key, bool unicode) {
    const FT_Bitmap& bitmap = slot->bitmap;
    BitmapGlyph glyph;
    (unicode ? glyph.character : glyph.code) = static_cast<int32_t>(key);
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bottom = slot->bitmap_top - glyph.height;
    const size_t stride = (bitmap.width + 7) / 8;
    if (stride == 0 || bitmap.rows == 0 || !bitmap.buffer) {
        glyph.width = glyph.height = 0;  // no pixels, whatever the sizes say
        glyph.bottom = slot->bitmap_top;
        return glyph;
    }
    const long pitch = bitmap.pitch;
    if (pitch == static_cast<long>(stride)) {  // rows one after another, as the model's
        glyph.bits.assign(bitmap.buffer, bitmap.buffer + stride * bitmap.rows);
    } else {
        glyph.bits.resize(stride * bitmap.rows);
        // A negative pitch means the rows lie bottom row first.
        const unsigned char* row =
            pitch < 0 ? bitmap.buffer + (bitmap.rows - 1) * static_cast<size_t>(-pitch)
                      : bitmap.buffer;
        for (unsigned r = 0; r < bitmap.rows; ++r, row += pitch)
            std::copy(row, row + stride, glyph.bits.data() + r * stride);
    }
    const uint8_t last_mask = last_byte_mask(bitmap.width);
    if (last_mask != 0xFF)  // nothing past the bitmap's width
        for (size_t at = stride - 1; at < glyph.bits.size(); at += stride)
            glyph.bits[at] &= last_mask;
    return glyph;
}

[[noreturn]] void unreadable_glyph(FT_ULong key, bool unicode, FT_Error error) {
    throw FormatError("the glyph of code " + glyph_named(key, unicode) + " cannot be read (" +
                      freetype_error(error) + ")");
}

void check_bitmap_side(const FT_Bitmap& bitmap, FT_ULong key, bool unicode) {
    if (bitmap.width > largest_bitmap_side || bitmap.rows > largest_bitmap_side)
        throw FormatError("the glyph of code " + glyph_named(key, unicode) + " is " +
                          std::to_string(bitmap.width) + " x " + std::to_string(bitmap.rows) +
                          " pixels, far more than a bitmap glyph holds");
}

// The glyph the map gives the key, or nothing where the strike has no
// bitmap for it.
std::optional<BitmapGlyph> load_glyph(FT_Face face, FT_UInt index, FT_ULong key, bool unicode) {
    if (const FT_Error error = freetype().load_glyph(face, index, FT_LOAD_BITMAP_METRICS_ONLY))
        unreadable_glyph(key, unicode, error);
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) return std::nullopt;  // none in this strike
    check_bitmap_side(slot->bitmap, key, unicode);
    // FT_LOAD_COLOR keeps a colour strike in colour: without it FreeType
    // hands it over as grey.
    if (const FT_Error error = freetype().load_glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_COLOR))
        unreadable_glyph(key, unicode, error);
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw FormatError(slot->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA
                              ? "its strike is in colour; only one-bit strikes are read"
                              : "its strike is in shades of grey; only one-bit strikes are read");
    return copied_glyph(slot, key, unicode);
}

// The glyph of an outline font drawn by FreeType's monochrome renderer,
// hinted for one-bit pixels (the hinting bitmap font makers use, which
// FT_LOAD_TARGET_MONO's lighter hinting is not).
BitmapGlyph rasterised_glyph(FT_Face face, FT_UInt index, FT_ULong key, bool unicode) {
    if (const FT_Error error =
            freetype().load_glyph(face, index, FT_LOAD_MONOCHROME | FT_LOAD_RENDER))
        unreadable_glyph(key, unicode, error);
    check_bitmap_side(face->glyph->bitmap, key, unicode);
    if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && face->glyph->bitmap.buffer)
        throw FormatError("the glyph of code " + glyph_named(key, unicode) +
                          " was not drawn in one-bit pixels");
    return copied_glyph(face->glyph, key, unicode);
}

// A BDF string as FreeType gives it, its quotes still doubled: as it says.
std::string bdf_string(const char* text) {
    std::string value;
    for (const char* at = text; *at; ++at) {
        value += *at;
        if (at[0] == '"' && at[1] == '"') ++at;
    }
    return value;
}

// The BDF properties worth carrying to other formats, as the font has them.
void read_properties(FT_Face face, BitmapFont& font) {
    const char* format = freetype().get_font_format(face);
    const bool bdf = format && std::string(format) == "BDF";
    for (const char* name : {"FOUNDRY", "WEIGHT_NAME", "SLANT", "SETWIDTH_NAME", "ADD_STYLE_NAME",
                             "COPYRIGHT", "NOTICE"}) {
        BDF_PropertyRec property;
        if (freetype().get_bdf_property(face, name, &property) != 0) continue;
        if (property.type == BDF_PROPERTY_TYPE_ATOM && property.u.atom && *property.u.atom)
            font.properties.emplace_back(
                name, bdf ? bdf_string(property.u.atom) : std::string(property.u.atom));
    }
    BDF_PropertyRec spacing;
    if (freetype().get_bdf_property(face, "SPACING", &spacing) == 0 &&
        spacing.type == BDF_PROPERTY_TYPE_ATOM && spacing.u.atom) {
        const char kind =
            static_cast<char>(std::toupper(static_cast<unsigned char>(*spacing.u.atom)));
        font.spacing = kind == 'C'   ? Spacing::character_cell
                       : kind == 'M' ? Spacing::monospaced
                                     : Spacing::proportional;
    } else if (FT_IS_FIXED_WIDTH(face)) {
        font.spacing = Spacing::monospaced;
    }
}

// The size an outline font is drawn at: the one --size names.
int outline_size(const ReadOptions& options) {
    if (options.size < 1)
        throw FormatError("it is an outline font: say with --size how many pixels per em to draw");
    if (options.size > static_cast<int>(largest_bitmap_side))
        throw FormatError("--size " + std::to_string(options.size) + " is more pixels than " +
                          std::to_string(largest_bitmap_side) + " a bitmap glyph holds");
    return options.size;
}

// The face to read and its size set: the chosen strike of a bitmap font, or
// an outline font's face at --size pixels; `outline` says which.
Face sized_face(FT_Library library, std::span<const uint8_t> bytes, const ReadOptions& options,
                bool& outline, int& pixels) {
    Face first(nullptr, freetype().done_face);
    const std::vector<Strike> strikes = strikes_of(library, bytes, first);
    const auto face_numbered = [&](int index) {
        return index == 0 ? std::move(first) : open_face(library, bytes, index);
    };
    if (strikes.empty()) {
        Face face = face_numbered(std::max(options.face, 0));
        if (FT_IS_SCALABLE(face.get())) {
            outline = true;
            pixels = outline_size(options);
            const auto size = static_cast<FT_UInt>(pixels);
            if (const FT_Error error = freetype().set_pixel_sizes(face.get(), size, size))
                throw FormatError("it cannot be drawn at " + std::to_string(pixels) + " pixels (" +
                                  freetype_error(error) + ")");
            return face;
        }
    }
    const Strike strike = chosen_strike(strikes, {options.size, options.face});
    Face face = face_numbered(strike.face);
    if (const FT_Error error = freetype().select_size(face.get(), strike.index))
        throw FormatError("its strike of " + std::to_string(strike.pixels) +
                          " pixels cannot be read (" + freetype_error(error) + ")");
    outline = false;
    pixels = strike.pixels;
    return face;
}

}  // namespace

BitmapFont read_freetype(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const Library library = open_library();
    bool outline = false;
    int pixels = 0;
    const Face face = sized_face(library.get(), bytes, options, outline, pixels);

    BitmapFont font;
    const bool unicode = freetype().select_charmap(face.get(), FT_ENCODING_UNICODE) == 0;
    if (!unicode) {
        // FreeType leaves a font's only non-Unicode map unselected, and
        // would then give every code the default glyph.
        if (face->num_charmaps == 0) throw FormatError("it has no map from codes to glyphs");
        freetype().set_charmap(face.get(), face->charmaps[0]);
        font.code_page = own_encoding(face.get());
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    font.ascent = static_cast<int>((metrics.ascender + 32) >> 6);
    font.descent = static_cast<int>((32 - metrics.descender) >> 6);
    font.pixel_size = pixels;
    if (face->family_name) font.family = face->family_name;
    if (face->style_name) font.style = face->style_name;
    read_properties(face.get(), font);
    // Room for every glyph at once: grown by doubling, a large font's glyphs
    // would be moved again and again into memory never touched before.
    font.glyphs.reserve(static_cast<size_t>(std::clamp<FT_Long>(face->num_glyphs, 0, 0x110000)));
    FT_UInt index = 0;
    for (FT_ULong key = freetype().get_first_char(face.get(), &index); index != 0;
         key = freetype().get_next_char(face.get(), key, &index)) {
        if (outline)
            font.glyphs.push_back(rasterised_glyph(face.get(), index, key, unicode));
        else if (std::optional<BitmapGlyph> glyph = load_glyph(face.get(), index, key, unicode))
            font.glyphs.push_back(std::move(*glyph));
    }
    return font;
}

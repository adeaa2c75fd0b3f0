#include "formats/freetype_reader.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_WINFONTS_H

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/code_text.h"
#include "fontlib/font_file.h"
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
    if (const FT_Error error = FT_Init_FreeType(&library))
        throw FormatError("FreeType could not start (" + freetype_error(error) + ")");
    return Library(library, FT_Done_FreeType);
}

// Face `index` of the file; -1 opens it only to count its faces.
Face open_face(FT_Library library, std::span<const uint8_t> bytes, FT_Long index) {
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face);
    if (error)
        throw FormatError(
            "it is no font vtfont reads (BDF, PCF, .fon/.fnt, .otb, PSF, .hex), or a damaged "
            "one: " +
            freetype_error(error));
    return Face(face, FT_Done_Face);
}

// Every bitmap strike of every face of the file.
std::vector<Strike> strikes_of(FT_Library library, std::span<const uint8_t> bytes) {
    const FT_Long faces = open_face(library, bytes, -1)->num_faces;
    std::vector<Strike> strikes;
    for (FT_Long index = 0; index < faces; ++index) {
        const Face face = open_face(library, bytes, index);
        for (int k = 0; k < face->num_fixed_sizes; ++k) {
            const FT_Bitmap_Size& size = face->available_sizes[k];
            strikes.push_back({static_cast<int>(index), k,
                               static_cast<int>((size.y_ppem + 32) >> 6), size.height});
        }
    }
    return strikes;
}

// The iconv name of the code page a font keyed by its own codes is in, as
// far as the font says: a BDF or PCF by its charset registry and encoding,
// a Windows font by its character set.
std::string own_encoding(FT_Face face) {
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && encoding && registry) {
        for (const std::string& name :
             {std::string(registry) + "-" + encoding, std::string(encoding)})
            if (code_page(name)) return name;
        return "";
    }
    FT_WinFNT_HeaderRec header;
    if (FT_Get_WinFNT_Header(face, &header) == 0) {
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

// Far beyond a VTB glyph; a crafted file cannot make the copy exhaust
// memory.
constexpr unsigned largest_bitmap_side = 4096;

// The glyph FreeType gives for the character code, or an absent one.
SourceGlyph load_glyph(FT_Face face, FT_ULong character, int code) {
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) return {};
    const auto fail = [code](FT_Error error) {
        throw FormatError("the glyph of code " + code_text(code) + " cannot be read (" +
                          freetype_error(error) + ")");
    };
    if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_BITMAP_METRICS_ONLY)) fail(error);
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) return {};  // no bitmap in this strike
    if (slot->bitmap.width > largest_bitmap_side || slot->bitmap.rows > largest_bitmap_side)
        throw FormatError(
            "the glyph of code " + code_text(code) + " is " + std::to_string(slot->bitmap.width) +
            " x " + std::to_string(slot->bitmap.rows) + " pixels, far more than a VTB glyph holds");
    if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT)) fail(error);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw FormatError(bitmap.pixel_mode == FT_PIXEL_MODE_BGRA
                              ? "its strike is in colour; only one-bit strikes are read"
                              : "its strike is in shades of grey; only one-bit strikes are read");

    SourceGlyph glyph;
    glyph.present = true;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.columns = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    const size_t stride = (bitmap.width + 7) / 8;
    if (stride == 0 || bitmap.rows == 0 || !bitmap.buffer) {
        glyph.columns = glyph.rows = 0;  // no pixels, whatever the sizes say
        return glyph;
    }
    glyph.bits.assign(stride * bitmap.rows, 0);
    // A negative pitch means the rows lie bottom row first.
    const long pitch = bitmap.pitch;
    const unsigned char* row =
        pitch < 0 ? bitmap.buffer + (bitmap.rows - 1) * static_cast<size_t>(-pitch) : bitmap.buffer;
    const uint8_t last_mask = last_byte_mask(bitmap.width);
    for (unsigned r = 0; r < bitmap.rows; ++r, row += pitch) {
        uint8_t* target = glyph.bits.data() + r * stride;
        std::copy(row, row + stride, target);
        target[stride - 1] &= last_mask;  // nothing past the bitmap's width
    }
    return glyph;
}

}  // namespace

SourceFont read_freetype(std::span<const uint8_t> bytes, const CodePage& page,
                         const StrikeChoice& choice) {
    const Library library = open_library();
    const Strike strike = chosen_strike(strikes_of(library.get(), bytes), choice);
    const Face face = open_face(library.get(), bytes, strike.face);
    if (const FT_Error error = FT_Select_Size(face.get(), strike.index))
        throw FormatError("its strike of " + std::to_string(strike.pixels) +
                          " pixels cannot be read (" + freetype_error(error) + ")");

    SourceFont font;
    font.keyed_by_unicode = FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) == 0;
    if (!font.keyed_by_unicode) {
        // FreeType leaves a font's only non-Unicode map unselected, and
        // would then give every code the default glyph.
        if (face->num_charmaps == 0) throw FormatError("it has no map from codes to glyphs");
        FT_Set_Charmap(face.get(), face->charmaps[0]);
        font.own_encoding = own_encoding(face.get());
    }
    font.descent = static_cast<int>((32 - face->size->metrics.descender) >> 6);
    for (int code = 0; code < 256; ++code) {
        const int32_t character = font.keyed_by_unicode ? page.characters[code] : code;
        if (character >= 0)
            font.glyphs[code] = load_glyph(face.get(), static_cast<FT_ULong>(character), code);
    }
    return font;
}

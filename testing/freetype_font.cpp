/*
 * Loads a font from memory with FreeType and copies its first strike into a BitmapFont. A size and
 * a character map must be selected before the walk over the codes, as both decide what each glyph
 * load yields. Failures throw through check(), and the owners release the FreeType objects on
 * every way out.
 */
#include "testing/freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>
#include <string>

namespace {

void check(FT_Error error, const char* what) {
    if (error)
        throw std::runtime_error(std::string("FreeType: ") + what + " " + std::to_string(error));
}

}  // namespace

BitmapFont freetype_font(std::span<const uint8_t> bytes, long face_index,
                         std::vector<uint32_t>* unloaded) {
    FT_Library library = nullptr;
    check(FT_Init_FreeType(&library), "init");
    // Declared before face_owner, so it is destroyed after it: the face has to go while its
    // library still exists.
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_owner(
        library, FT_Done_FreeType);
    FT_Face face = nullptr;
    check(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), face_index,
                             &face),
          "open");
    const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face_owner(face, FT_Done_Face);
    if (face->num_fixed_sizes < 1) throw std::runtime_error("FreeType: no strike");
    check(FT_Select_Size(face, 0), "size");
    if (face->num_charmaps < 1) throw std::runtime_error("FreeType: no character map");
    const bool unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if (!unicode) FT_Set_Charmap(face, face->charmaps[0]);

    BitmapFont font;
    font.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType's metrics count 64ths of a pixel, with the descender negative below the baseline:
    // -256 gives a descent of 4.
    font.descent = static_cast<int>(-face->size->metrics.descender >> 6);
    font.pixel_size = static_cast<int>((face->available_sizes[0].y_ppem + 32) >> 6);
    font.family = face->family_name ? face->family_name : "";
    font.style = face->style_name ? face->style_name : "";
    FT_UInt index = 0;
    // FreeType sets index to 0 when the map has no further code, which also ends the loop at once
    // for an empty map.
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT)) {
            if (!unloaded) check(error, ("glyph of code " + std::to_string(code)).c_str());
            unloaded->push_back(static_cast<uint32_t>(code));
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        BitmapGlyph glyph;
        (unicode ? glyph.character : glyph.code) = static_cast<int32_t>(code);
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.left = slot->bitmap_left;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.height = static_cast<int>(slot->bitmap.rows);
        // bitmap_top is the height of the top edge above the baseline: a top of 12 with 16 rows
        // gives a bottom of -4.
        glyph.bottom = slot->bitmap_top - glyph.height;
        const size_t stride = static_cast<size_t>(glyph_row_bytes(glyph));
        // The slot is overwritten by the next load, so the rows are copied now. Lines lie pitch
        // bytes apart, but just the stride bytes of each are kept, which drops padding.
        for (int row = 0; row < glyph.height; ++row) {
            const uint8_t* line = slot->bitmap.buffer + static_cast<long>(row) * slot->bitmap.pitch;
            glyph.bits.insert(glyph.bits.end(), line, line + stride);
        }
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}

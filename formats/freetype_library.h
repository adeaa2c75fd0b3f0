#pragma once
// FreeType, loaded when a font it reads is first opened instead of being
// linked: a run that reads and writes only the formats of this library's own
// (VTB, VTM, PSF, .hex, ...) loads none of it, nor the libraries it loads in
// turn, and starts that much sooner.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H
#include FT_LZW_H
#include FT_WINFONTS_H

// The calls of FreeType's that the readers make, each named as FreeType
// names it without its FT_ prefix.
struct FreeTypeCalls {
    decltype(&FT_Init_FreeType) init_freetype = nullptr;      // a library instance
    decltype(&FT_Done_FreeType) done_freetype = nullptr;      // ... and its end
    decltype(&FT_New_Memory_Face) new_memory_face = nullptr;  // a face of bytes in memory
    decltype(&FT_Done_Face) done_face = nullptr;              // ... and its end
    decltype(&FT_Set_Pixel_Sizes) set_pixel_sizes = nullptr;  // an outline font's size
    decltype(&FT_Select_Size) select_size = nullptr;          // a bitmap strike
    decltype(&FT_Select_Charmap) select_charmap = nullptr;    // a character map by encoding
    decltype(&FT_Set_Charmap) set_charmap = nullptr;          // ... or by itself
    decltype(&FT_Get_First_Char) get_first_char = nullptr;    // the walk over the map's codes
    decltype(&FT_Get_Next_Char) get_next_char = nullptr;
    decltype(&FT_Load_Glyph) load_glyph = nullptr;                  // one glyph's bitmap
    decltype(&FT_Get_Font_Format) get_font_format = nullptr;        // "BDF", "PCF", ...
    decltype(&FT_Get_BDF_Charset_ID) get_bdf_charset_id = nullptr;  // a BDF or PCF's charset
    decltype(&FT_Get_BDF_Property) get_bdf_property = nullptr;      // ... and its properties
    decltype(&FT_Get_WinFNT_Header) get_winfnt_header = nullptr;    // a Windows font's header
    decltype(&FT_Stream_OpenLZW) stream_open_lzw = nullptr;         // a .Z stream unpacked
};

// FreeType's calls, the library loaded at the first; throws FormatError
// when it cannot be loaded.
const FreeTypeCalls& freetype();

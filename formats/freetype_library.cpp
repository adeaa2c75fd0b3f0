/*
 * Resolves FreeType's functions by name at run time, so that the readers call them through a table
 * of pointers instead of linking the library.
 */
#include "formats/freetype_library.h"

#include "formats/loaded_library.h"

namespace {

// True only with every symbol found: the chain stops at the first one missing and leaves the later
// pointers null.
bool find_freetype(void* library, FreeTypeCalls& calls) {
    // The compiler cannot check a quoted name against its field's type, so the two must be kept
    // paired by hand.
    return find_symbol(library, "FT_Init_FreeType", calls.init_freetype) &&
           find_symbol(library, "FT_Done_FreeType", calls.done_freetype) &&
           find_symbol(library, "FT_New_Memory_Face", calls.new_memory_face) &&
           find_symbol(library, "FT_Done_Face", calls.done_face) &&
           find_symbol(library, "FT_Set_Pixel_Sizes", calls.set_pixel_sizes) &&
           find_symbol(library, "FT_Select_Size", calls.select_size) &&
           find_symbol(library, "FT_Select_Charmap", calls.select_charmap) &&
           find_symbol(library, "FT_Set_Charmap", calls.set_charmap) &&
           find_symbol(library, "FT_Get_First_Char", calls.get_first_char) &&
           find_symbol(library, "FT_Get_Next_Char", calls.get_next_char) &&
           find_symbol(library, "FT_Load_Glyph", calls.load_glyph) &&
           find_symbol(library, "FT_Get_Font_Format", calls.get_font_format) &&
           find_symbol(library, "FT_Get_BDF_Charset_ID", calls.get_bdf_charset_id) &&
           find_symbol(library, "FT_Get_BDF_Property", calls.get_bdf_property) &&
           find_symbol(library, "FT_Get_WinFNT_Header", calls.get_winfnt_header) &&
           find_symbol(library, "FT_Stream_OpenLZW", calls.stream_open_lzw);
}

}  // namespace

// The reader's Face and Library owners keep done_face and done_freetype from this table as
// deleters, so the library must stay loaded while they live.
const FreeTypeCalls& freetype() {
    return loaded_calls("FreeType", "libfreetype.so.6", find_freetype);
}

/*
 * Writes small fonts into memory with write_otb and checks what FreeType reads back; the table
 * directory and its checksums are read from the raw bytes, and fc-scan judges a file on disk.
 * CodeFont describes a font by code, sample_font supplies the one several tests share, and
 * otb_font_bytes turns either into a BitmapFont and then into bytes. A face reads from the bytes
 * it was opened on and belongs to its library, so tests declare it after both and it is destroyed
 * first.
 */
#include "formats/otb_writer.h"

#include <ft2build.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include "formats/code_page.h"
#include "formats/sfnt/sfnt_name.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/run_program.h"
#include "testing/temp_files.h"

namespace {

using Picture = std::vector<std::string>;

// A font as a VTB font holds it: by code, each image standing on the bottom
// line, its width its advance; and the code page its codes stand in.
struct CodeGlyph {
    int width = 0;  // 0: no glyph for this code
    int height = 0;
    // Rows from the top, each padded to whole bytes, the leftmost pixel in bit 7; empty for a
    // blank glyph such as the space.
    std::vector<uint8_t> image;
};

struct CodeFont {
    std::array<CodeGlyph, 256> glyphs;
    bool full_set = false;
    // Rows from the bottom line up to the baseline: the font's descent and, negated, the bottom of
    // each glyph.
    int baseline_drop = 0;
    // Rows of the tallest image. The ascent is what remains above the baseline, 6 - 2 = 4 in the
    // sample font, so ascent and descent add up to 6 again as the ppem.
    int tallest = 0;
    std::string family;
    CodePage page;
};

// Glyphs go in by ascending code, which settles their glyph IDs and makes the lower of two codes
// for one character win. A glyph whose character is -1 is passed on too, so that the writer has to
// drop it.
std::vector<uint8_t> otb_font_bytes(const CodeFont& code_font) {
    BitmapFont font;
    font.ascent = code_font.tallest - code_font.baseline_drop;
    font.descent = code_font.baseline_drop;
    font.family = code_font.family;
    for (int code = 0; code < 256; ++code) {
        const CodeGlyph& glyph = code_font.glyphs[static_cast<size_t>(code)];
        if (glyph.width == 0) continue;
        // The width serves as advance and as bitmap width. An image of 6 rows with a drop of 2 has
        // its bottom at -2 and so reaches 4 rows above the baseline.
        font.glyphs.push_back({code_font.page.characters[static_cast<size_t>(code)], code,
                               glyph.width, 0, -code_font.baseline_drop, glyph.width, glyph.height,
                               glyph.image});
    }
    std::vector<uint8_t> bytes;
    write_otb(memory_sink(bytes), font, {});
    return bytes;
}

// Packs a picture to one bit a pixel, '#' being ink. Each row must have at least `width`
// characters, as they are indexed unchecked. A width of 10 gives a stride of 2 bytes, and pixel 9
// sets 0x80 >> 1 = 0x40 in the second.
CodeGlyph glyph_of(int width, const Picture& rows) {
    CodeGlyph glyph{width, static_cast<int>(rows.size()), {}};
    const int stride = (width + 7) / 8;
    glyph.image.assign(static_cast<size_t>(stride) * rows.size(), 0);
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width; ++x)
            if (rows[y][static_cast<size_t>(x)] == '#')
                glyph.image[y * static_cast<size_t>(stride) + static_cast<size_t>(x / 8)] |=
                    static_cast<uint8_t>(0x80 >> (x % 8));
    return glyph;
}

// Glyphs of the test font by code, each with the character FreeType should
// find it under.
struct Sample {
    int code;
    int32_t character;
    int width;
    Picture rows;
};

const Sample samples[] = {
    {0x01, 0x263A, 6, {".####.", "#....#", "#.##.#", "#....#", ".####."}},
    {0x20, 0x20, 4, {}},
    {0x41, 0x41, 5, {"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#"}},
    {0x42, 0x42, 5, {"####.", "#...#", "####.", "#...#", "#...#", "####."}},
    // Every image ends on the bottom line, drop rows under the baseline;
    // this one's ink reaches there.
    {0x67, 0x67, 5, {".###.", "#..#.", ".###.", "...#.", "###.."}},
    // Wider than a byte: the rows run on into a second one.
    {0xC4, 0x2500, 10, {"..........", "##########"}},
};

constexpr int tallest = 6;
constexpr int drop = 2;

// CP437 with everything in it: the samples, a second code for 'A' (0x8E, Ä
// in CP437, taken here for 'A') and a code with a glyph but no character.
CodeFont sample_font() {
    CodeFont font;
    font.full_set = true;
    font.baseline_drop = drop;
    font.tallest = tallest;
    font.family = "Test Sans";
    font.page = *code_page("CP437");
    for (const Sample& s : samples) font.glyphs[s.code] = glyph_of(s.width, s.rows);
    // Comes after 0x41, so the writer has to keep the 'A' 5 pixels wide and drop this one of 3;
    // the advance would show the wrong choice.
    font.glyphs[0x8E] = glyph_of(3, {"###"});
    font.page.characters[0x8E] = 0x41;
    font.glyphs[0x7F] = glyph_of(3, {"#.#"});
    // Takes away the character CP437 gives this code, U+2302, which the first FreeType test then
    // expects to find unmapped.
    font.page.characters[0x7F] = -1;
    return font;
}

using Library = std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)>;
using Face = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;

// FT_Done_FreeType also closes the faces still open in the library, so a Face that outlived its
// Library would be closed twice.
Library freetype() {
    FT_Library library = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    return {library, FT_Done_FreeType};
}

// The face FreeType makes of the bytes, which must outlive it; null if none.
Face open_face(FT_Library library, const std::vector<uint8_t>& bytes) {
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
    EXPECT_EQ(error, 0) << "FreeType refused the font";
    // On an error the pointer is null and unique_ptr skips FT_Done_Face. EXPECT_EQ only records
    // the failure, so callers stop at ASSERT_TRUE(face) before they use it.
    return {error == 0 ? face : nullptr, FT_Done_Face};
}

// Undoes glyph_of for a bitmap of one bit a pixel whose rows run from the top, with a positive
// pitch. Stepping by pitch skips the padding FreeType may put after a row; pixel 9 is bit 6 of the
// row's second byte.
Picture picture_of(const FT_Bitmap& bitmap) {
    Picture rows;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        std::string row;
        for (unsigned x = 0; x < bitmap.width; ++x)
            row += bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x / 8] >> (7 - x % 8) & 1
                       ? '#'
                       : '.';
        rows.push_back(row);
    }
    return rows;
}

// Holds at most 4 bytes; with more, the first ones would be shifted out. The bytes 0x00 0x0A give
// 10.
uint32_t big_endian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

// Adds the bytes up as big-endian 32-bit words modulo 2^32, a short last word counting as if
// filled with zeros. The five bytes 00 00 00 01 80 give 0x00000001 + 0x80000000 = 0x80000001.
uint32_t checksum(const std::vector<uint8_t>& bytes, size_t at, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum += static_cast<uint32_t>(bytes[at + i]) << (24 - 8 * (i % 4));
    return sum;
}

// The cases cover what postscript_name drops (spaces, brackets, slash, percent), the F before a
// leading digit, the cut at 63 characters, and the fallback for a name of which nothing is left.
TEST(OtbWriter, PostScriptNamesHoldOnlyWhatTheyMay) {
    const struct {
        std::string text, name;
    } cases[] = {
        {"Test Sans", "TestSans"}, {"3270", "F3270"},  // a leading digit would read as a number
        {"a(b)/c%", "abc"},        {" []", "vtfont"}, {std::string(70, 'x'), std::string(63, 'x')},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(postscript_name(text), name) << text;
}

TEST(OtbWriter, FreeTypeDrawsEveryGlyphFromTheStrike) {
    const std::vector<uint8_t> bytes = otb_font_bytes(sample_font());
    const Library library = freetype();
    const Face face = open_face(library.get(), bytes);
    ASSERT_TRUE(face);
    EXPECT_FALSE(FT_IS_SCALABLE(face));
    EXPECT_STREQ(face->family_name, "Test Sans");
    EXPECT_STREQ(face->style_name, "Regular");
    EXPECT_STREQ(FT_Get_Postscript_Name(face.get()), "TestSans");
    EXPECT_EQ(face->num_glyphs, 7);  // .notdef and the samples
    ASSERT_EQ(face->num_fixed_sizes, 1);
    // FreeType gives sizes in 26.6 fixed point: 6 pixels are 6 << 6 = 384. The shifts by 6 further
    // down turn such values back into whole pixels.
    EXPECT_EQ(face->available_sizes[0].y_ppem, tallest << 6);
    // Must come before any glyph is loaded: a face without outlines can draw only from a selected
    // strike, and size->metrics is filled from it as well.
    ASSERT_EQ(FT_Select_Size(face.get(), 0), 0);
    EXPECT_EQ(face->size->metrics.ascender >> 6, tallest - drop);
    EXPECT_EQ(face->size->metrics.descender >> 6, -drop);
    // The head table's box: FreeType leaves a strike-only face's bbox empty.
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HEAD));
    ASSERT_NE(head, nullptr);
    // With 2 rows below the baseline and 4 above, the box runs from -128 to 256.
    EXPECT_EQ(head->yMin, -drop * 64);  // 64 font units a pixel
    EXPECT_EQ(head->yMax, (tallest - drop) * 64);
    ASSERT_EQ(FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE), 0);

    for (const Sample& s : samples) {
        SCOPED_TRACE(s.character);
        ASSERT_EQ(FT_Load_Char(face.get(), static_cast<FT_ULong>(s.character), FT_LOAD_DEFAULT), 0);
        const FT_GlyphSlot slot = face->glyph;
        ASSERT_EQ(slot->format, FT_GLYPH_FORMAT_BITMAP);
        EXPECT_EQ(slot->advance.x >> 6, s.width);
        EXPECT_EQ(slot->bitmap.rows, s.rows.size());
        // The space has an advance but no rows, so there is no picture or position to compare.
        if (s.rows.empty()) continue;
        EXPECT_EQ(slot->bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
        EXPECT_EQ(picture_of(slot->bitmap), s.rows);
        EXPECT_EQ(slot->bitmap_left, 0);
        // bitmap_top counts from the baseline up to the top row: the 5 rows of 'g' with a drop of
        // 2 give 3, the 6 of 'A' give 4.
        EXPECT_EQ(slot->bitmap_top, static_cast<int>(s.rows.size()) - drop);
    }
    ASSERT_EQ(FT_Load_Glyph(face.get(), 0, FT_LOAD_DEFAULT), 0);  // .notdef: blank, widest
    EXPECT_EQ(face->glyph->bitmap.rows, 0u);
    // 10 is the advance of the widest sample, U+2500, which the writer hands on to .notdef.
    EXPECT_EQ(face->glyph->advance.x >> 6, 10);
    // Glyph IDs follow the codes; the second code for 'A' and the code
    // without a character have none.
    EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x263A), 1u);
    // The codes 0x01, 0x20, 0x41 and 0x42 take IDs 1 to 4 behind .notdef, although the first of
    // them stands for the highest character.
    EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x41), 3u);
    EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x42), 4u);
    // 0xC4 is only the code of the U+2500 glyph; a cmap filled with codes in place of characters
    // would find it here.
    EXPECT_EQ(FT_Get_Char_Index(face.get(), 0xC4), 0u);
    EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x2302), 0u);  // ⌂, CP437's 0x7F
}

// What a text layout scaling font units to the strike's pixels sees, as
// HarfBuzz does: the advances of 'hmtx' and the lines of 'hhea' and 'OS/2'.
TEST(OtbWriter, FontUnitsScaleToThePixels) {
    const std::vector<uint8_t> bytes = otb_font_bytes(sample_font());
    const Library library = freetype();
    const Face face = open_face(library.get(), bytes);
    ASSERT_TRUE(face);
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HEAD));
    const auto* hhea =
        static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    ASSERT_TRUE(head && hhea && os2);
    // The em is 6 pixels of 64 units, 384 in all, so an advance of 320 units gives 320 * 6 / 384 =
    // 5 pixels. The remainder check catches a metric that is no whole number of pixels, which the
    // division would hide.
    const auto pixels = [&](long units) {
        EXPECT_EQ(units * tallest % head->Units_Per_EM, 0) << units << " units";
        return units * tallest / head->Units_Per_EM;
    };
    for (const Sample& s : samples) {
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE asks for the advance in font units, so no size needs to be selected
        // first.
        ASSERT_EQ(FT_Get_Advance(face.get(),
                                 FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(s.character)),
                                 FT_LOAD_NO_SCALE, &advance),
                  0);
        EXPECT_EQ(pixels(advance), s.width) << s.character;
    }
    EXPECT_EQ(pixels(hhea->Ascender), tallest - drop);
    EXPECT_EQ(pixels(hhea->Descender), -drop);
    EXPECT_EQ(pixels(hhea->advance_Width_Max), 10);
    EXPECT_EQ(pixels(os2->sTypoAscender), tallest - drop);
    EXPECT_EQ(pixels(os2->sTypoDescender), -drop);
    EXPECT_EQ(pixels(os2->usWinAscent), tallest - drop);
    // usWinDescent counts downwards as a positive number, unlike the two descenders above.
    EXPECT_EQ(pixels(os2->usWinDescent), drop);
    EXPECT_EQ(os2->usFirstCharIndex, 0x20);
    // The range goes by character, not by glyph order: U+263A is the highest, yet it belongs to
    // glyph 1.
    EXPECT_EQ(os2->usLastCharIndex, 0x263A);
    EXPECT_FALSE(FT_IS_FIXED_WIDTH(face));

    CodeFont fixed = sample_font();
    // Clears the samples but keeps the page, the name and the drop. .notdef becomes 4 wide like
    // the two glyphs set here, so all three advances agree and the font counts as fixed pitch.
    fixed.glyphs = {};
    fixed.glyphs['a'] = glyph_of(4, {".##.", "#..#"});
    fixed.glyphs['b'] = glyph_of(4, {"#...", "###."});
    const std::vector<uint8_t> fixed_bytes = otb_font_bytes(fixed);
    const Face fixed_face = open_face(library.get(), fixed_bytes);
    ASSERT_TRUE(fixed_face);
    EXPECT_TRUE(FT_IS_FIXED_WIDTH(fixed_face));
}

TEST(OtbWriter, DirectoryAndChecksumsHold) {
    const std::vector<uint8_t> bytes = otb_font_bytes(sample_font());
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(big_endian(bytes, 0, 4), 0x00010000u);
    const uint32_t tables = big_endian(bytes, 4, 2);
    // The largest power of two not above the number of tables. For 10 tables it is 8, so the
    // header's search fields must be 8 * 16 = 128, 3 (as 1 << 3 is 8) and 160 - 128 = 32.
    uint32_t power = 1;
    while (power * 2 <= tables) power *= 2;
    EXPECT_EQ(big_endian(bytes, 6, 2), power * 16);
    EXPECT_EQ(1u << big_endian(bytes, 8, 2), power);
    EXPECT_EQ(big_endian(bytes, 10, 2), tables * 16 - power * 16);
    EXPECT_EQ(bytes.size() % 4, 0u);

    std::vector<std::string> tags;
    for (uint32_t i = 0; i < tables; ++i) {
        // The directory follows the 12-byte header with 16 bytes a table: tag, checksum, offset
        // and length, 4 bytes each.
        const size_t record = 12 + 16 * i;
        const std::string tag(bytes.begin() + static_cast<long>(record),
                              bytes.begin() + static_cast<long>(record + 4));
        SCOPED_TRACE(tag);
        const uint32_t offset = big_endian(bytes, record + 8, 4);
        const uint32_t length = big_endian(bytes, record + 12, 4);
        EXPECT_EQ(offset % 4, 0u);
        // An assertion, since checksum would read past the end if the table did not lie within the
        // file.
        ASSERT_LE(offset + length, bytes.size());
        uint32_t sum = checksum(bytes, offset, length);
        // head's own checksum counts its checkSumAdjustment as 0.
        if (tag == "head") sum -= big_endian(bytes, offset + 8, 4);
        EXPECT_EQ(big_endian(bytes, record + 4, 4), sum);
        tags.push_back(tag);
    }
    // The directory must be sorted by the tags' bytes, where capitals come before small letters:
    // OS/2 stands before cmap.
    EXPECT_EQ(tags, (std::vector<std::string>{"EBDT", "EBLC", "OS/2", "cmap", "head", "hhea",
                                              "hmtx", "maxp", "name", "post"}));
    // head's checkSumAdjustment is chosen so that the whole file adds up to this constant, which
    // makes the sum cover the header and directory too.
    EXPECT_EQ(checksum(bytes, 0, bytes.size()), 0xB1B0AFBAu);
}

// Characters beyond the BMP take a format 12 subtable under (3, 10), which
// FreeType prefers; the (3, 1) subtable keeps the BMP ones.
TEST(OtbWriter, MapsCharactersBeyondTheBmp) {
    CodeFont font;
    font.tallest = 1;
    font.family = "Wide";
    font.page.characters.fill(-1);
    font.glyphs[0x30] = glyph_of(1, {"#"});
    font.page.characters[0x30] = 0x41;
    font.glyphs[0x31] = glyph_of(2, {"##"});
    font.page.characters[0x31] = 0x1F600;
    const std::vector<uint8_t> bytes = otb_font_bytes(font);
    const Library library = freetype();
    const Face face = open_face(library.get(), bytes);
    ASSERT_TRUE(face);
    ASSERT_EQ(FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE), 0);
    EXPECT_EQ(face->charmap->encoding_id, 10);
    EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x41), 1u);
    EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x1F600), 2u);
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id != 3 || map->encoding_id != 1) continue;
        ASSERT_EQ(FT_Set_Charmap(face.get(), map), 0);
        EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x41), 1u);
        // U+1F600 does not fit a 16-bit character code, so this subtable must not know it.
        EXPECT_EQ(FT_Get_Char_Index(face.get(), 0x1F600), 0u);
        // Success leaves from inside the loop; running out of charmaps leads to the failure below.
        return;
    }
    ADD_FAILURE() << "no (3, 1) charmap";
}

// A Unicode-wide font: the format 12 subtable's runs of consecutive
// characters and glyphs, broken where the glyphs' order is not the
// characters', reach every character up to U+10FFFD and no other.
TEST(OtbWriter, Format12MapsEveryCharacterPastTheBmp) {
    // The glyph IDs follow this order from 1. U+1F600 and U+1F601 are glyphs 3 and 4 and can share
    // a run, while U+1F602, the next character, is glyph 2 and cannot join it.
    const std::vector<int32_t> characters = {'A',     0x1F602, 0x1F600,  0x1F601, 0x10000,
                                             0x1F604, 0x20000, 0x10FFFD, 0xFFFD};
    SourcePicture picture{.ascent = 1, .descent = 0, .glyphs = {}};
    for (size_t i = 0; i < characters.size(); ++i)  // each glyph its own advance
        picture.glyphs.push_back(
            {static_cast<uint32_t>(characters[i]), static_cast<int>(i) + 3, 0, 0, {"#"}});
    std::vector<uint8_t> bytes;
    write_otb(memory_sink(bytes), bitmap_font_of(picture), {});
    const Library library = freetype();
    const Face face = open_face(library.get(), bytes);
    ASSERT_TRUE(face);
    ASSERT_EQ(FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE), 0);
    EXPECT_EQ(face->charmap->encoding_id, 10);
    ASSERT_EQ(FT_Select_Size(face.get(), 0), 0);
    for (size_t i = 0; i < characters.size(); ++i) {
        SCOPED_TRACE(characters[i]);
        ASSERT_EQ(FT_Load_Char(face.get(), static_cast<FT_ULong>(characters[i]), FT_LOAD_DEFAULT),
                  0);
        // The pictures are all alike, so only the advance, from 3 for 'A' to 11 for U+FFFD, gives
        // away a character mapped to the wrong glyph.
        EXPECT_EQ(face->glyph->advance.x >> 6, static_cast<long>(i) + 3);
    }
    std::vector<int32_t> mapped;
    FT_UInt index = 0;
    // Walks the charmap in ascending order until the index comes back as 0, so a character mapped
    // by mistake shows up as an extra entry beside the sorted list.
    for (FT_ULong c = FT_Get_First_Char(face.get(), &index); index != 0;
         c = FT_Get_Next_Char(face.get(), c, &index))
        mapped.push_back(static_cast<int32_t>(c));
    std::vector<int32_t> sorted = characters;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(mapped, sorted);
}

// The family name's UTF-8 as the UTF-16BE of name ID 1.
TEST(OtbWriter, WritesNamesAsUtf16) {
    // U+1F600 lies 0xF600 above 0x10000, which splits into 0xD800 + 0x3D and 0xDC00 + 0x200. Bytes
    // that are no UTF-8 become U+FFFD, the overlong 0 one for each of its two bytes. The literal
    // with 0xFF is split because the A after it would be read as another hex digit.
    const struct {
        std::string family;
        std::vector<uint8_t> utf16;
    } cases[] = {
        {"Aé", {0x00, 0x41, 0x00, 0xE9}},
        {"\xE2\x98\xBA", {0x26, 0x3A}},
        {"\xF0\x9F\x98\x80", {0xD8, 0x3D, 0xDE, 0x00}},
        {"\xFF"
         "A",
         {0xFF, 0xFD, 0x00, 0x41}},              // no UTF-8
        {"\xC3", {0xFF, 0xFD}},                  // cut short
        {"\xC0\x80", {0xFF, 0xFD, 0xFF, 0xFD}},  // an overlong 0
    };
    const Library library = freetype();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        CodeFont font = sample_font();
        font.family = c.family;
        const std::vector<uint8_t> bytes = otb_font_bytes(font);
        const Face face = open_face(library.get(), bytes);
        ASSERT_TRUE(face);
        std::vector<uint8_t> family;
        for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face.get()); ++i) {
            FT_SfntName name;
            ASSERT_EQ(FT_Get_Sfnt_Name(face.get(), i, &name), 0);
            // The name is no null-terminated string, so its length has to come from string_len.
            if (name.name_id == 1) family.assign(name.string, name.string + name.string_len);
        }
        EXPECT_EQ(family, c.utf16);
    }
}

// Nothing but .notdef: a strike of one pixel.
TEST(OtbWriter, WritesAFontWithoutGlyphs) {
    // Every width is 0, so no glyph is passed on, and ascent and descent are 0 as well. The writer
    // raises the ppem from 0 to 1, which reads as 64 in 26.6.
    CodeFont font;
    font.page.characters.fill(-1);
    const std::vector<uint8_t> bytes = otb_font_bytes(font);
    const Library library = freetype();
    const Face face = open_face(library.get(), bytes);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->num_glyphs, 1);
    ASSERT_EQ(face->num_fixed_sizes, 1);
    EXPECT_EQ(face->available_sizes[0].y_ppem, 1 << 6);
    EXPECT_EQ(FT_Select_Size(face.get(), 0), 0);
    EXPECT_EQ(FT_Load_Glyph(face.get(), 0, FT_LOAD_DEFAULT), 0);
}

TEST(OtbWriter, RefusesGlyphsTheStrikeMetricsCannotHold) {
    CodeFont font = sample_font();
    font.glyphs[0x41] = glyph_of(1, Picture(130, "#"));
    // With the sample's drop of 2 the 'A' reaches 130 - 2 = 128 rows above the baseline, one more
    // than a signed byte holds.
    font.tallest = 130;
    EXPECT_THROW(otb_font_bytes(font), FormatError);
    font.baseline_drop = 3;  // 127 rows above the baseline
    EXPECT_NO_THROW(otb_font_bytes(font));
}

TEST(OtbWriter, FontconfigTakesItForABitmapFont) {
    if (std::system("command -v fc-scan >/dev/null") != 0)
        GTEST_SKIP() << "fc-scan is not installed (Debian package fontconfig)";
    const auto directory = make_temp_directory("otb");
    const auto path = directory / "test.otb";
    write_file_bytes(path, otb_font_bytes(sample_font()));
    ProgramLaunch launch;
    // The path arrives as $0 instead of being pasted into the command, so the shell does not
    // interpret what is in it. With exec, the exit status is fc-scan's own.
    launch.arguments = {
        "/bin/sh", "-c",
        "exec fc-scan --format '%{family}|%{pixelsize}|%{outline}|%{scalable}' \"$0\"",
        path.string()};
    const ProgramRun run = run_program(launch);
    std::filesystem::remove_all(directory);
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_output, "Test Sans|6|False|False");
}

}  // namespace

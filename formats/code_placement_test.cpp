#include "formats/code_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "formats/format_error.h"
#include "testing/bitmap_font_fixtures.h"

namespace {

// A font of its own codes 0x41 and 0x80, in the code page it names.
BitmapFont own_codes_font(const std::string& code_page) {
    BitmapFont font =
        bitmap_font_of({.glyphs = {{0x41, 3, 0, 0, {"#.#"}}, {0x80, 3, 0, 0, {"###"}}}});
    for (BitmapGlyph& glyph : font.glyphs) std::swap(glyph.code, glyph.character);
    font.code_page = code_page;
    return font;
}

std::string refusal(const BitmapFont& font, const char* page) {
    try {
        placed_on_codes(font, *code_page(page), true);
        return "placed";
    } catch (const FormatError& error) {
        return error.what();
    }
}

// Each code gets the first glyph of the character it stands for; a
// character no code stands for is left out.
TEST(CodePlacement, PlacesCharactersThroughThePage) {
    const BitmapFont font = bitmap_font_of({.glyphs = {{0x2500, 4, 0, 0, {"####"}},
                                                       {0x41, 3, 0, 0, {"#.#"}},
                                                       {0x2500, 4, 0, 0, {"#..."}},
                                                       {0x263A, 4, 0, 0, {".#."}}}});
    const BitmapFont placed = placed_on_codes(font, *code_page("CP437"), false);
    EXPECT_EQ(glyph_listing(placed),
              "U+263A code 1 advance 4 ink 1,0 1x1 #\n"
              "U+0041 code 65 advance 3 ink 0,0 3x1 #.#\n"
              "U+2500 code 196 advance 4 ink 0,0 4x1 ####\n");
    EXPECT_EQ(placed.code_page, "CP437");
    EXPECT_EQ(glyph_listing(placed_on_codes(font, *code_page("ISO-8859-1"), false)),
              "U+0041 code 65 advance 3 ink 0,0 3x1 #.#\n");
}

// A font that is not kept gives up its glyphs rather than copies, and its
// properties; a glyph on two codes of a page is placed on both.
TEST(CodePlacement, TakesTheGlyphsOfAFontNotKept) {
    BitmapFont font = bitmap_font_of(
        {.glyphs = {{0x41, 3, 0, 0, {"#.#"}}, {0x42, 3, 0, 0, {"##."}}, {0x7E, 2, 0, 0, {"#"}}}});
    font.properties = {{"FOUNDRY", "Misc"}};
    CodePage page{"TWICE", {}};
    page.characters.fill(no_key);
    page.characters[1] = 0x41;
    page.characters[2] = 0x41;
    page.characters[66] = 0x42;
    const BitmapFont copied = placed_on_codes(font, page, false);
    const std::string listing =
        "U+0041 code 1 advance 3 ink 0,0 3x1 #.#\n"
        "U+0041 code 2 advance 3 ink 0,0 3x1 #.#\n"
        "U+0042 code 66 advance 3 ink 0,0 2x1 ##\n";
    EXPECT_EQ(glyph_listing(copied), listing);
    const BitmapFont taken = placed_on_codes(std::move(font), page, false);
    EXPECT_EQ(glyph_listing(taken), listing);
    EXPECT_EQ(taken.code_page, "TWICE");
    EXPECT_EQ(taken.properties, copied.properties);
}

// Placed from a font not kept or from a copy, the same font: whether its
// glyphs lie each on one code in order (kept where they are) or not.
TEST(CodePlacement, PlacesAFontNotKeptAsACopy) {
    const std::vector<SourceGlyphPicture> in_order = {{0x41, 3, 0, 0, {"#.#"}},
                                                      {0xE9, 3, 0, 0, {"##"}}};
    const std::vector<SourceGlyphPicture> out_of_order = {{0x42, 3, 0, 0, {"#"}},
                                                          {0x41, 3, 0, 0, {"##"}}};
    const std::vector<SourceGlyphPicture> one_left_out = {{0x41, 3, 0, 0, {"#"}},
                                                          {0x2500, 3, 0, 0, {"##"}}};
    for (const auto& glyphs : {in_order, out_of_order, one_left_out})
        for (const bool by_code : {false, true}) {
            BitmapFont font = bitmap_font_of({.glyphs = glyphs});
            if (by_code)
                for (BitmapGlyph& glyph : font.glyphs) std::swap(glyph.code, glyph.character);
            const BitmapFont copied = placed_on_codes(font, *code_page("ISO-8859-1"), false);
            const BitmapFont taken =
                placed_on_codes(std::move(font), *code_page("ISO-8859-1"), false);
            EXPECT_EQ(glyph_listing(taken), glyph_listing(copied));
            EXPECT_EQ(taken.code_page, copied.code_page);
        }
}

// A font of its own codes keeps them; a page named for it must be its own.
TEST(CodePlacement, KeepsOwnCodesAndRefusesToMoveThem) {
    const BitmapFont dos = own_codes_font("CP437");
    EXPECT_FALSE(keyed_by_character(dos));
    const BitmapFont placed = placed_on_codes(dos, *code_page("ISO-8859-1"), false);
    EXPECT_EQ(glyph_listing(placed),
              "U+0041 code 65 advance 3 ink 0,0 3x1 #.#\n"
              "U+0080 code 128 advance 3 ink 0,0 3x1 ###\n");
    EXPECT_EQ(refusal(dos, "IBM437"), "placed");  // another name of the same page
    EXPECT_EQ(refusal(dos, "CP850"),
              "its glyphs carry only their own codes, in CP437: --encoding CP850 cannot move "
              "them (leave it out, or name CP437)");
    EXPECT_EQ(refusal(own_codes_font(""), "CP437"),
              "its glyphs carry only their own codes and it does not say in which code page: "
              "leave out --encoding CP437");
}

TEST(CodePlacement, GivesCodesTheirCharacters) {
    BitmapFont font = own_codes_font("");
    font.glyphs.push_back({});  // a glyph without a code
    give_characters(font, *code_page("CP437"));
    EXPECT_EQ(font.glyphs[0].character, 0x41);
    EXPECT_EQ(font.glyphs[1].character, 0xC7);  // Ç
    EXPECT_EQ(font.glyphs[2].character, no_key);
    EXPECT_EQ(font.code_page, "CP437");
}

}  // namespace

// Each two-byte set through its EUC table, its codes with or without their
// high bits; a code outside the set's rows and cells has no character.
TEST(CodePlacement, GivesTwoByteCodesTheirCharacters) {
    const struct {
        const char* charset;
        int32_t code;
        int32_t character;
    } cases[] = {
        {"JISX0208.1983-0", 0x2422, 0x3042}, {"JISX0208.1983-1", 0xA4A2, 0x3042},
        {"JISX0208.1990-0", 0x2721, 0x0410}, {"JISX0212.1990-0", 0x3021, 0x4E02},
        {"KSC5601.1987-0", 0x3021, 0xAC00},  {"GB2312.1980-0", 0x3021, 0x554A},
        {"JISX0208.1983-0", 0x41, no_key},   {"GB2312.1980-0", 0x217F, no_key},
    };
    for (const auto& c : cases) {
        BitmapFont font = bitmap_font_of({.glyphs = {{0, 8, 0, 0, {"#"}}}});
        font.glyphs[0].code = c.code;
        font.glyphs[0].character = no_key;
        font.code_page = c.charset;
        ASSERT_TRUE(two_byte_set(c.charset)) << c.charset;
        give_two_byte_characters(font);
        EXPECT_EQ(font.glyphs[0].character, c.character) << c.charset << " " << c.code;
    }
    // Johab, and one-byte pages, are no such set.
    for (const char* charset : {"KSC5601.1992-3", "ISO8859-1", "JISX0208.1983"})
        EXPECT_FALSE(two_byte_set(charset)) << charset;
}

// The page that places the most characters, the first of a tie; none for a
// font no one-byte page places.
TEST(CodePlacement, FindsThePagePlacingTheMostCharacters) {
    const BitmapFont cyrillic = bitmap_font_of(
        {.glyphs = {{0x3042, 8, 0, 0, {"#"}}, {0x410, 8, 0, 0, {"#"}}, {0x2554, 8, 0, 0, {"#"}}}});
    const std::optional<PagePlacing> most = page_placing_most(cyrillic);
    ASSERT_TRUE(most);
    EXPECT_EQ(most->page, "CP866");  // the Cyrillic letter and the box drawing
    EXPECT_EQ(most->characters, 2u);
    EXPECT_FALSE(page_placing_most(bitmap_font_of({.glyphs = {{0x3042, 8, 0, 0, {"#"}}}})));
}

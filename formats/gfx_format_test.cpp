/*
 * Tests the header writer by its exact text for a small font, by the picture a compiled C or C++
 * program draws from it, and by the messages it refuses fonts with. header collects the output in
 * memory as a string, and refusal wraps header to turn a FormatError into its message. The limit
 * tests start from large_glyphs and drop or alter glyphs step by step, so the order of their
 * statements matters.
 */
#include "formats/gfx_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bitmap_font_fixtures.h"
#include "testing/c_program.h"

namespace {

std::string header(const BitmapFont& font, const std::string& out_name = "tiny.h") {
    std::vector<uint8_t> bytes;
    write_gfx(memory_sink(bytes), font, {.out_name = out_name});
    return std::string(bytes.begin(), bytes.end());
}

// Gives "written" when the writer accepts the font, so one string comparison covers both outcomes;
// exceptions other than FormatError pass through.
std::string refusal(const BitmapFont& font) {
    try {
        header(font);
        return "written";
    } catch (const FormatError& error) {
        return error.what();
    }
}

// 'C' is given first to show the sorting. The two inked bits of 'A' are padded to 0xC0, and 'C'
// then starts at byte 1, not at bit 2. 'B' has no glyph, so its entry is all zeros.
TEST(GfxWriter, PacksEachGlyphsBitsFromAByteOfItsOwn) {
    BitmapFont font = bitmap_font_of(
        {.ascent = 3,
         .descent = 1,
         .glyphs = {{'C', 4, 0, 0, {".#.", "#.#", "###"}}, {'A', 2, -1, -1, {"#", "#"}}}});
    font.family = "Tiny";
    EXPECT_EQ(header(font),
              "/* Tiny as a GFXfont for Arduino-style display libraries, written by vtfont:\n"
              " * 2 characters from 0x0041 to 0x0043, a line 4 pixels high.\n"
              " */\n"
              "#ifndef TINY_H\n"
              "#define TINY_H\n"
              "\n"
              "#include <stdint.h>\n"
              "\n"
              "#ifndef PROGMEM\n"
              "#define PROGMEM\n"
              "#endif\n"
              "\n"
              "#ifndef _GFXFONT_H_\n"
              "#define _GFXFONT_H_\n"
              "typedef struct {\n"
              "    uint16_t bitmapOffset;\n"
              "    uint8_t width;\n"
              "    uint8_t height;\n"
              "    uint8_t xAdvance;\n"
              "    int8_t xOffset;\n"
              "    int8_t yOffset;\n"
              "} GFXglyph;\n"
              "\n"
              "typedef struct {\n"
              "    uint8_t *bitmap;\n"
              "    GFXglyph *glyph;\n"
              "    uint16_t first;\n"
              "    uint16_t last;\n"
              "    uint8_t yAdvance;\n"
              "} GFXfont;\n"
              "#endif\n"
              "\n"
              "const uint8_t tinyBitmaps[] PROGMEM = {\n"
              "    0xC0, /* U+0041 'A' */\n"
              "    0x57, 0x80, /* U+0043 'C' */\n"
              "};\n"
              "\n"
              "const GFXglyph tinyGlyphs[] PROGMEM = {\n"
              "    {0, 1, 2, 2, -1, -1}, /* U+0041 'A' */\n"
              "    {0, 0, 0, 0, 0, 0}, /* 0x0042 */\n"
              "    {1, 3, 3, 4, 0, -3}, /* U+0043 'C' */\n"
              "};\n"
              "\n"
              "const GFXfont tiny PROGMEM = {(uint8_t *)tinyBitmaps, (GFXglyph *)tinyGlyphs, "
              "0x0041, 0x0043, 4};\n"
              "\n"
              "#endif\n");
}

// Draws its text as the display libraries draw a GFXfont's glyphs, and
// prints the drawing. It declares the types first, as gfxfont.h does, when
// LIKE_GFXFONT_H is 1.
const char* const drawing_program = R"(#include <stdio.h>
#include <string.h>
#if LIKE_GFXFONT_H
#define _GFXFONT_H_
#include <stdint.h>
typedef struct {
    uint16_t bitmapOffset;
    uint8_t width, height, xAdvance;
    int8_t xOffset, yOffset;
} GFXglyph;
typedef struct {
    uint8_t *bitmap;
    GFXglyph *glyph;
    uint16_t first, last;
    uint8_t yAdvance;
} GFXfont;
#endif
#include "font.h"

static char canvas[9][40];
static int pen = 3;

static void draw_character(const GFXfont *font, uint16_t character) {
    const GFXglyph *glyph;
    uint16_t offset;
    uint8_t bits = 0, bit = 0, x, y;
    if (character < font->first || character > font->last) return;
    glyph = &font->glyph[character - font->first];
    offset = glyph->bitmapOffset;
    for (y = 0; y < glyph->height; ++y)
        for (x = 0; x < glyph->width; ++x) {
            if (!(bit++ & 7)) bits = font->bitmap[offset++];
            if (bits & 0x80) canvas[6 + glyph->yOffset + y][pen + glyph->xOffset + x] = '#';
            bits <<= 1;
        }
    pen += glyph->xAdvance;
}

int main(void) {
    static const uint16_t text[] = {'A', 'j', ' ', 'B', 0x2571, 'A', 0x2500};
    size_t i;
    int y;
    memset(canvas, '.', sizeof canvas);
    for (i = 0; i < sizeof text / sizeof text[0]; ++i) draw_character(&font, text[i]);
    for (y = 0; y < 9; ++y) printf("%.40s\n", canvas[y]);
    return font.yAdvance == 6 ? 0 : 1;
}
)";

// Compares pictures, so offsets, bit order and table places are tested as a reader uses them. The
// characters run from the space to U+2571, which makes 9,554 table entries for five glyphs.
TEST(GfxWriter, ACOrCxxProgramDrawsTheFontsOwnPixelsWithOrWithoutGfxfontH) {
    if (c_compiler().empty()) GTEST_SKIP() << "gcc is not installed";
    // Ink left of the origin, below the baseline and past the advance, rows
    // of more than a byte, a space, and a gap in the characters (B).
    const BitmapFont font = bitmap_font_of(
        {.ascent = 4,
         .descent = 2,
         .glyphs = {{'A', 5, 0, 0, {".##.", "#..#", "####", "#..#"}},
                    {'j', 4, -1, -2, {"..#", "..#", "..#", "##."}},
                    {' ', 3, 0, 0, {}},
                    {0x2571, 3, -1, -1, {"....#", "...#.", "..#..", ".#...", "#...."}},
                    {0x2500, 11, 0, 1, {"###########"}}}});
    // The numbers repeat the C program's canvas and start: 40 columns, 9 rows, pen at column 3,
    // baseline at row 6. They and the text must change together with drawing_program. The pen
    // reaches column 23 before the last glyph, whose 11 pixels end at column 33, within the
    // canvas.
    const std::string drawn =
        drawn_text(font, {'A', 'j', ' ', 'B', 0x2571, 'A', 0x2500}, 40, 9, 3, 6);
    for (const CLanguage language : {CLanguage::c99, CLanguage::cplusplus11})
        for (const char* like_gfxfont_h : {"0", "1"}) {
            // The output name "font.h" names the struct font, as the program expects.
            // LIKE_GFXFONT_H has to be defined ahead of the program text, whose #if tests it
            // before font.h is included.
            const CProgramRun run =
                run_c_program({{"font.h", header(font, "font.h")},
                               {"main.c", std::string("#define LIKE_GFXFONT_H ") + like_gfxfont_h +
                                              "\n" + drawing_program}},
                              language);
            ASSERT_TRUE(run.compiled) << run.compiler_messages;
            EXPECT_EQ(run.output, drawn) << like_gfxfont_h;
        }
}

// Ten glyphs of 255 x 255 pixels, 8,129 bytes each, from 'A' on, half of
// each below the baseline, and one past U+FFFF.
BitmapFont large_glyphs() {
    BitmapFont font;
    for (int32_t character = 'A'; character < 'A' + 10; ++character) {
        // Each row takes 32 bytes with one bit past the width; packing drops that bit, leaving
        // 65,025 bits. The bottom of -128 gives a y offset of -127, which still fits int8_t.
        BitmapGlyph glyph{.character = character,
                          .advance = 255,
                          .bottom = -128,
                          .width = 255,
                          .height = 255,
                          .bits = std::vector<uint8_t>(32 * 255, 0xFF)};
        font.glyphs.push_back(glyph);
    }
    font.glyphs.push_back(font.glyphs.front());
    font.glyphs.back().character = 0x10000;
    return font;
}

TEST(GfxWriter, TheBitmapsEndAt64KiB) {
    BitmapFont font = large_glyphs();
    // The ninth glyph starts at 65,032, the tenth past 65,535.
    EXPECT_EQ(gfx_last_fitting_character(font), 'I');
    // Removes the glyph at U+10000, for which write_gfx would refuse the font before it reached
    // any offset.
    font.glyphs.pop_back();
    EXPECT_EQ(refusal(font), "the bitmaps pass 64 KiB at U+004A 'J'");
    font.glyphs.pop_back();
    // Nine glyphs fill 73,161 bytes and are still accepted, because only the start of each is
    // limited.
    EXPECT_EQ(refusal(font), "written");
    EXPECT_EQ(gfx_last_fitting_character(BitmapFont{}), no_key);
}

TEST(GfxWriter, RefusesWhatGfxglyphCannotHold) {
    BitmapFont font = large_glyphs();
    // The character limit is tested before any glyph is packed, so this message comes ahead of the
    // 64 KiB one.
    EXPECT_EQ(refusal(font), "U+10000 lies above U+FFFF, past GFX's 16 bits");
    font.glyphs.resize(1);
    font.glyphs[0].advance = 256;
    EXPECT_EQ(refusal(font), "the advance of U+0041 'A', 256, lies outside 0 to 255");
    // Back in range, so that the y offset is the one bad field: the fields are checked as
    // arguments of one call, whose evaluation order C++ leaves open.
    font.glyphs[0].advance = 4;
    // With height 255 this makes -(-400 + 255) = 145.
    font.glyphs[0].bottom = -400;
    EXPECT_EQ(refusal(font), "the y offset of U+0041 'A', 145, lies outside -128 to 127");
    EXPECT_EQ(refusal(BitmapFont{}), "the font has no glyphs");
}

}  // namespace

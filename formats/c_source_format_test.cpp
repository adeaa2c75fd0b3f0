/*
 * Tests the C header writer by use and by text. One test compiles a C program against two
 * generated headers, runs it and compares its picture with the one drawn_text makes from the font
 * itself; it is skipped where no compiler is found. The others compare parts of the header, the
 * messages for fonts that are refused and the names made from the output's. The writer's tests
 * share the font of overhanging() and get their text through header(), which collects the sink's
 * bytes in memory.
 */
#include "formats/c_source_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/c_text.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/c_program.h"

namespace {

std::string header(const BitmapFont& font, const std::string& out_name) {
    std::vector<uint8_t> bytes;
    write_c_source(memory_sink(bytes), font, {.out_name = out_name});
    return std::string(bytes.begin(), bytes.end());
}

// Ink left of the origin, below the baseline and past the advance, a
// glyph wider than a byte, a space and a character past U+FFFF.
BitmapFont overhanging() {
    // A glyph's values are its character, advance, left, bottom and rows. They stand out of
    // character order, so the writer has to sort them, and a test below relies on 'A' being
    // glyphs[1] and 'j' glyphs[2].
    return bitmap_font_of({.ascent = 4,
                           .descent = 2,
                           .glyphs = {{0x1F600, 11, 0, -1, {"#.........#", ".#########."}},
                                      {'A', 5, 0, 0, {".##.", "#..#", "####", "#..#"}},
                                      {'j', 4, -1, -2, {"..#", "..#", "..#", "##."}},
                                      {' ', 3, 0, 0, {}},
                                      {'/', 2, 0, 0, {"..#", ".#.", "#.."}}}});
}

// Draws its text with each font given, by the header's own description, and
// prints each drawing.
const char* const drawing_program = R"(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "small.h"
#include "same.h"

static int by_character(const void *key, const void *entry) {
    uint32_t character = *(const uint32_t *)key;
    uint32_t other = ((const struct vtfont_glyph *)entry)->character;
    return character < other ? -1 : character > other;
}

static void draw(const struct vtfont_font *font) {
    static const uint32_t text[] = {'A', 'j', ' ', '/', 0x1F600, 'B', 'A'};
    char canvas[9][40];
    int pen = 3, x, y;
    size_t i;
    memset(canvas, '.', sizeof canvas);
    for (i = 0; i < sizeof text / sizeof text[0]; ++i) {
        const struct vtfont_glyph *glyph = bsearch(&text[i], font->glyphs, font->glyph_count,
                                                   sizeof *glyph, by_character);
        if (!glyph) continue;
        for (y = 0; y < glyph->height; ++y)
            for (x = 0; x < glyph->width; ++x)
                if (font->bitmaps[glyph->bitmap + y * ((glyph->width + 7) / 8) + x / 8] &
                    (0x80 >> x % 8))
                    canvas[6 + glyph->y_offset + y][pen + glyph->x_offset + x] = '#';
        pen += glyph->advance;
    }
    for (y = 0; y < 9; ++y) printf("%.40s\n", canvas[y]);
}

int main(void) {
    draw(&small_font);
    draw(&same_font);
    return small_font.ascent == 4 && small_font.descent == 2 ? 0 : 1;
}
)";

TEST(CSourceWriter, AProgramDrawsTheFontsOwnPixels) {
    if (c_compiler().empty()) GTEST_SKIP() << "gcc is not installed";
    const BitmapFont font = overhanging();
    // Two fonts in one program: the types are declared once.
    const CProgramRun run = run_c_program({{"small.h", header(font, "out/small.h")},
                                           {"same.h", header(font, "same.c")},
                                           {"main.c", drawing_program}});
    ASSERT_TRUE(run.compiled) << run.compiler_messages;
    // The text, the 40 columns and 9 rows, the pen's start at 3 and the baseline at row 6 repeat
    // those in drawing_program and have to change with them. The font has no 'B': bsearch returns
    // null there and the pen stays put, so drawn_text must pass over it likewise. The advances 5,
    // 4, 3, 2 and 11 bring the last 'A' to column 28, well inside the canvas.
    const std::string drawn =
        drawn_text(font, {'A', 'j', ' ', '/', 0x1F600, 'B', 'A'}, 40, 9, 3, 6);
    // Both headers come from one font, so the program prints the same picture twice.
    EXPECT_EQ(run.output, drawn + drawn);
}

TEST(CSourceWriter, ListsTheGlyphsByCharacterWithTheirPixelsInComments) {
    const std::string text = header(overhanging(), "8x16-bold.h");
    EXPECT_NE(text.find("#ifndef FONT_8X16_BOLD_H\n"), std::string::npos);
    // The leftmost pixel is the highest bit and the unused low bits are 0: .##. is 0110 0000, or
    // 0x60, and #..# is 1001 0000, or 0x90.
    EXPECT_NE(text.find("    /* U+0041 'A' */\n"
                        "    0x60, /* .##. */\n"
                        "    0x90, /* #..# */\n"),
              std::string::npos);
    // The second column holds the bitmap offsets: the space adds no bytes, the slash three and 'A'
    // and 'j' four each, which gives 0, 0, 3, 7 and 11. The slash is named by number alone, as
    // character_comment leaves it out of comments.
    EXPECT_NE(text.find("static const struct vtfont_glyph font_8x16_bold_glyphs[] = {\n"
                        "    {0x0020, 0, 0, 0, 0, 0, 3}, /* U+0020 */\n"
                        "    {0x002F, 0, 3, 3, 0, -3, 2}, /* U+002F */\n"
                        "    {0x0041, 3, 4, 4, 0, -4, 5}, /* U+0041 'A' */\n"
                        "    {0x006A, 7, 3, 4, -1, -2, 4}, /* U+006A 'j' */\n"
                        "    {0x1F600, 11, 11, 2, 0, -1, 11}, /* U+1F600 */\n"
                        "};\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("static const struct vtfont_font font_8x16_bold_font = "
                        "{font_8x16_bold_bitmaps, font_8x16_bold_glyphs, 5, 4, 2};\n"),
              std::string::npos);
}

TEST(CSourceWriter, RefusesWhatTheTableCannotHold) {
    const auto refusal = [](const BitmapFont& font) {
        // Without an exception the result is "written", so a font accepted by mistake shows up as
        // a plain mismatch of strings.
        try {
            header(font, "f.h");
            return std::string("written");
        } catch (const FormatError& error) {
            return std::string(error.what());
        }
    };
    BitmapFont font = overhanging();
    font.glyphs[1].left = -40000;
    EXPECT_EQ(refusal(font), "the x offset of U+0041 'A', -40000, lies outside -32768 to 32767");
    // Starts from a fresh font, so that the offset of the case before is gone and the doubled
    // character is the only thing to refuse.
    font = overhanging();
    font.glyphs[2].character = 'A';
    EXPECT_EQ(refusal(font), "two glyphs of U+0041 'A'");
    // This also ends the clash with 'A', which leaves the missing character as the one cause.
    font.glyphs[2].character = no_key;
    EXPECT_EQ(refusal(font), "a glyph has no character");
}

TEST(CIdentifier, TheOutputsNameAsACName) {
    // The cases cover a folder with a leading digit and a dash, two endings that both go at the
    // first dot, an empty name and a space.
    const struct {
        const char* out_name;
        const char* identifier;
    } cases[] = {{"fonts/8x16-bold.h", "font_8x16_bold"},
                 {"terminus.psf.h", "terminus"},
                 {"", "font"},
                 {"Thin Mono.c", "Thin_Mono"}};
    for (const auto& each : cases)
        EXPECT_EQ(c_identifier({.out_name = each.out_name}), each.identifier) << each.out_name;
}

}  // namespace

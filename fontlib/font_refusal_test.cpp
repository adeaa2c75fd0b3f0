/*
 * Checks the words font_refusal_text gives after font_open_file has refused a file. The tests
 * build small font files, spoil them or limit memory and slots, then compare the whole text. The
 * refusal lies in the shared font state, so each text is read before the next load.
 */
#include "fontlib/font_refusal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontlib/font.h"
#include "pc/machine.h"
#include "testing/font_fixtures.h"
#include "testing/world_test.h"

namespace {

using FontRefusalText = WorldTest;

std::vector<uint8_t> bytes_of(FontPicture font) { return font_file_bytes(font); }

FontPicture with_row_bytes(FontPicture font, int row_bytes) {
    font.row_bytes = row_bytes;
    return font;
}

std::vector<uint8_t> without_last_byte(std::vector<uint8_t> bytes) {
    bytes.pop_back();
    return bytes;
}

// One glyph of 1 x 1 pixel gives slots of 1 byte, so the file takes 2 + 96 + 96 + 96 = 290 bytes:
// header, widths, heights and images.
const FontPicture small{.glyphs = {{'A', {"#"}}}};

}  // namespace

// Each of the loader's checks, in the words a tool prints after its line.
TEST_F(FontRefusalText, SaysWhichCheckRefusedTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::string reason;
    };
    // The large font would need 256 slots of 10 x 255 bytes: 2 + 256 x (1 + 1 + 2,550) = 653,314.
    // In the last case a row of 9 pixels needs 2 bytes, but the slot has 1.
    const Case cases[] = {
        {"empty", {}, "empty, not even the 2-byte header of a font"},
        {"one byte", {0x01}, "1 byte, too short for the 2-byte header of a font"},
        {"no slot",
         {0x00, 0x05},
         "its header gives every glyph an empty slot (0 bytes a row, 5 rows)"},
        {"short of one byte", without_last_byte(bytes_of(small)),
         "289 bytes, but its header needs 290 for 96 glyphs"},
        {"large and short", {0x8A, 0xFF}, "2 bytes, but its header needs 653,314 for 256 glyphs"},
        {"too wide", bytes_of({.glyphs = {{'A', {std::string(249, '#')}}}}),
         "glyph 0x41 is 249 pixels wide (at most 248)"},
        {"larger than its slot", bytes_of(with_row_bytes({.glyphs = {{'B', {"#########"}}}}, 1)),
         "glyph 0x42 of 9 x 1 pixels does not fit its slot of 1 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFile file(c.file);
        EXPECT_EQ(font_open_file(file.path()), 0);
        EXPECT_EQ(font_refusal_text(), c.reason);
    }
    EXPECT_EQ(font_open_file((directory / "missing.vtb").c_str()), 0);
    EXPECT_EQ(font_refusal_text(), "No such file or directory");
    EXPECT_EQ(font_open_file(directory.c_str()), 0);
    EXPECT_EQ(font_refusal_text(), "Is a directory");

    // A load that succeeds leaves nothing to say.
    TempFile good(bytes_of(small));
    EXPECT_NE(font_open_file(good.path()), 0);
    // The refusal before this load was "Is a directory", so an empty text shows that success
    // clears it.
    EXPECT_EQ(font_refusal_text(), "");
}

TEST_F(FontRefusalText, SaysWhenMemoryOrSlotsRunOut) {
    TempFile file(bytes_of(small));
    // 10 paragraphs are 160 bytes, too few for the 288 that follow the 2-byte header.
    pc_set_free_paragraphs(10);
    EXPECT_EQ(font_open_file(file.path()), 0);
    EXPECT_EQ(font_refusal_text(), "not enough memory for its 288 bytes of glyphs");

    pc_set_free_paragraphs(1000);
    // A 96-glyph font takes one slot, so 32 loads fill the table. Memory is raised first so that
    // slots are what runs out.
    for (int slot = 1; slot <= 32; ++slot) ASSERT_EQ(font_open_file(file.path()), slot);
    EXPECT_EQ(font_open_file(file.path()), 0);
    EXPECT_EQ(font_refusal_text(), "no room: it needs 1 free font slots in a row");
}

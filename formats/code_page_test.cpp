/*
 * Checks the byte tables that code_page builds against known characters, and same_characters on
 * two names of one page and on two different pages.
 */
#include "formats/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, GivesEachByteItsCharacter) {
    // CP437 shows screen symbols under other names too (437, byte 0x14: 0xB6), while CP850 keeps
    // 0x01 as a control character. -1 covers an unassigned byte (CP1252 0x81) and a lone lead byte
    // (UTF-8 0xC3).
    const struct {
        const char* name;
        int byte;
        int32_t character;
    } cases[] = {
        {"ISO-8859-1", 0xE9, 0xE9}, {"ISO-8859-1", 0x01, 0x01}, {"CP437", 0x01, 0x263A},
        {"CP437", 0xC4, 0x2500},    {"CP437", 0xE1, 0xDF},      {"CP437", 0x7F, 0x2302},
        {"CP437", 0x1F, 0x25BC},    {"ibm437", 0x03, 0x2665},   {"437", 0x14, 0xB6},
        {"CP850", 0x01, 0x01},      {"KOI8-R", 0xC1, 0x430},    {"CP1252", 0x80, 0x20AC},
        {"CP1252", 0x81, -1},       {"UTF-8", 0xC3, -1},        {"CP437", 0x41, 0x41},
    };
    for (const auto& c : cases) {
        const auto page = code_page(c.name);
        ASSERT_TRUE(page) << c.name;
        EXPECT_EQ(page->characters[c.byte], c.character) << c.name << " byte " << c.byte;
    }
}

TEST(CodePage, UnknownNamesAndSameCharacters) {
    EXPECT_FALSE(code_page("NO-SUCH-PAGE"));
    EXPECT_TRUE(same_characters(*code_page("CP437"), *code_page("IBM437")));
    EXPECT_FALSE(same_characters(*code_page("CP437"), *code_page("CP850")));
}

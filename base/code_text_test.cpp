#include "base/code_text.h"

#include <gtest/gtest.h>

#include <cstdio>

// What it stands in for: "0x%02X" of the code as unsigned.
TEST(CodeText, SpellsACodeAsTheFormattedPrintDid) {
    for (const int code :
         {0, 5, 0x0F, 0x10, 0x7F, 0xFF, 0x100, 0xABC, 0x1F600, 0x10FFFF, 0x7FFFFFFF, -1}) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "0x%02X", static_cast<unsigned>(code));
        EXPECT_EQ(code_text(code), expected) << code;
    }
}

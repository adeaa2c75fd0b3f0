/*
 * Pins down how argument text becomes a number. The first two tests go through decimal_value,
 * which drops the flags; the last one reads the flags alone and leaves the value unchecked. A
 * failing table row prints its text in quotes, so that blanks in it can be seen.
 */
#include "base/number.h"

#include <gtest/gtest.h>

TEST(DecimalValue, ReadsArgumentsAsTheToolsDo) {
    struct Case {
        const char* text;
        int16_t value;
    };
    // Only blanks and tabs may come before the sign, and nothing between it and the digits: "\n5"
    // and "- 5" both give 0.
    const Case cases[] = {
        {"42", 42},    {"007", 7}, {"+5", 5},  {"-17", -17},     {" \t 150", 150},   {"\t-3", -3},
        {"12abc", 12}, {"3.9", 3}, {"abc", 0}, {"", 0},          {"-", 0},           {"+-3", 0},
        {"- 5", 0},    {"\n5", 0}, {"5 6", 5}, {"32767", 32767}, {"-32768", -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalValue, SaturatesInsteadOfWrapping) {
    EXPECT_EQ(decimal_value("32768"), 32767);
    EXPECT_EQ(decimal_value("65636"), 32767);  // would wrap to 100
    EXPECT_EQ(decimal_value("-32769"), -32768);
    EXPECT_EQ(decimal_value("-65536"), -32768);  // would wrap to 0
    // Far more digits than an int32_t holds: the magnitude is capped at 32769 after each digit, so
    // the next multiplication by ten cannot overflow.
    EXPECT_EQ(decimal_value("123456789012345678901234567890"), 32767);
    EXPECT_EQ(decimal_value("-123456789012345678901234567890"), -32768);
}

// What a tool needs to say why it refused a number, or what it made of one.
TEST(ReadDecimal, TellsDigitsTrailingTextAndSaturation) {
    struct Case {
        const char* text;
        bool digits, trailing, saturated;
    };
    // Trailing text counts only after a digit, so "abc" sets no flag at all. The negative side
    // reaches one further: "-32768" is in range, "32768" is not.
    const Case cases[] = {
        {"150", true, false, false},   {" 150 \t", true, false, false},
        {"150x", true, true, false},   {"1.5", true, true, false},
        {"abc", false, false, false},  {"", false, false, false},
        {"-", false, false, false},    {"32767", true, false, false},
        {"32768", true, false, true},  {"-32768", true, false, false},
        {"-32769", true, false, true}, {"99999 9", true, true, true},
    };
    for (const Case& c : cases) {
        const DecimalText read = read_decimal(c.text);
        EXPECT_EQ(read.digits, c.digits) << '"' << c.text << '"';
        EXPECT_EQ(read.trailing, c.trailing) << '"' << c.text << '"';
        EXPECT_EQ(read.saturated, c.saturated) << '"' << c.text << '"';
    }
}

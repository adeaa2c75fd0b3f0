/*
 * Checks which strike chosen_strike picks and the exact words of its refusals. refusal turns
 * either outcome into a string, so one table of choices covers both.
 */
#include "formats/strike_list.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/format_error.h"

namespace {

// Two faces: face 0 with strikes of 13 and 16 pixels, face 1 with one of
// 16.
const std::vector<Strike> strikes = {{0, 0, 13, 15}, {0, 1, 16, 19}, {1, 0, 16, 18}};

// Names the chosen strike by face and index, since pixels alone would not tell the two strikes of
// 16 apart.
std::string refusal(const std::vector<Strike>& list, StrikeChoice choice) {
    try {
        const Strike strike = chosen_strike(list, choice);
        return "chose face " + std::to_string(strike.face) + " strike " +
               std::to_string(strike.index);
    } catch (const FormatError& error) {
        return error.what();
    }
}

TEST(StrikeList, ChoosesByFaceAndSize) {
    // Each choice is size, then face. Face 0 alone still leaves 13 and 16 open, while size 16
    // alone leaves both faces.
    const struct {
        StrikeChoice choice;
        const char* result;
    } cases[] = {
        {{13, -1}, "chose face 0 strike 0"},
        {{16, 1}, "chose face 1 strike 0"},
        {{19, -1}, "chose face 0 strike 1"},  // by its baseline distance
        {{-1, 1}, "chose face 1 strike 0"},
        {{-1, -1}, "it has 2 sizes, 13 and 16 pixels: choose one with --size"},
        {{16, -1}, "it has 2 faces with a strike of 16 pixels, 0 and 1: choose one with --face"},
        {{-1, 0}, "it has 2 sizes, 13 and 16 pixels: choose one with --size"},
        {{14, -1}, "it has no strike of 14 pixels; its sizes: 13 and 16 pixels"},
        {{-1, 2}, "it has no face 2 with a bitmap strike; its faces: 0 and 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(strikes, c.choice), c.result)
            << "size " << c.choice.size << " face " << c.choice.face;
}

TEST(StrikeList, TakesTheOnlyStrikeAndRefusesNone) {
    // An empty choice keeps both defaults of -1, which is enough for a list of one.
    EXPECT_EQ(refusal({{0, 0, 16, 16}}, {}), "chose face 0 strike 0");
    EXPECT_EQ(refusal({}, {}), "it has no bitmap strike; only bitmap fonts are read");
}

}  // namespace

/*
 * Words a VtbBaseline: rows() gives the distance without its sign, side() the direction.
 */
#include "vtfont/vtb_baseline_text.h"

#include <cstdlib>

namespace {

std::string rows(int count) {
    return std::to_string(std::abs(count)) + (std::abs(count) == 1 ? " row" : " rows");
}

// Zero would come out as below, so callers handle it first.
const char* side(int rows_up) { return rows_up > 0 ? " above" : " below"; }

}  // namespace

std::string vtb_baseline_text(const VtbBaseline& baseline) {
    const int up = baseline.rows_up;
    if (baseline.letter_a)
        return up == 0 ? "the font's own: A stands on it"
                       : rows(up) + side(up) + " the font's own: A's ink ends " + rows(up) +
                             side(up) + " it";
    // The std::string gives both branches one type.
    return (up == 0 ? std::string("the font's own") : rows(up) + side(up) + " the font's own") +
           ", on its bottom row: no A has ink";
}

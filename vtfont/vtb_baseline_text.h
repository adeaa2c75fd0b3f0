#pragma once
// Where a VTB font made of a font has its baseline, in words: what import
// warns of where it moves and info says of every font.

#include <string>

#include "formats/vtb_format.h"

// "1 row above the font's own: A's ink ends 1 row above it"; "the font's
// own: A stands on it"; "2 rows below the font's own, on its bottom row: no
// A has ink".
std::string vtb_baseline_text(const VtbBaseline& baseline);

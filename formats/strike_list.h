#pragma once
// Choosing one strike of a font file that holds several sizes or faces.

#include <vector>

#include "formats/freetype_reader.h"

// One bitmap strike: its face in the file, its number in the face, its size
// in pixels and the distance of its baselines.
struct Strike {
    int face = 0;
    int index = 0;
    int pixels = 0;
    int height = 0;
};

// The strike the choice names, or the only one; throws FormatError saying
// which sizes or faces there are to choose from. A size matches a strike's
// pixels, or else its height.
Strike chosen_strike(const std::vector<Strike>& strikes, const StrikeChoice& choice);

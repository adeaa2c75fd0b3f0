#pragma once
// Choosing one strike of a font file that holds several sizes or faces.

#include <vector>

#include "formats/bitmap_font.h"
#include "formats/font_format.h"

// Which strike of a font with several: its size in pixels and its face
// number in the file; -1 where the user named none. A font with a single
// strike needs neither.
struct StrikeChoice {
    int size = -1;
    int face = -1;
};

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

// A format of one size, its glyphs' height: the options must name that size,
// or none, and face 0 or none.
void check_single_strike(const BitmapFont& font, const ReadOptions& options);

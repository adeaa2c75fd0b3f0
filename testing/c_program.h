#pragma once
// For the tests of fonts written as C source: a C program compiled by gcc
// as strictly as a careful user would, then run; and the pixels the program
// should draw, drawn here from the font it was written from.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/bitmap_font.h"

// Where gcc is; empty when it (or g++ beside it) isn't installed.
std::string c_compiler();

struct CProgramRun {
    bool compiled = false;
    std::string compiler_messages;  // gcc's standard error
    std::string output;             // the program's standard output
};

// C, or C++ as Arduino sketches are.
enum class CLanguage { c99, cplusplus11 };

// The files (name, text) in a temporary directory, `main.c` among them,
// compiled by gcc (g++ for C++) with -Wall -Wextra -pedantic -Werror and run.
CProgramRun run_c_program(const std::vector<std::pair<std::string, std::string>>& files,
                          CLanguage language = CLanguage::c99);

// The characters drawn with the font's glyphs (a character without one
// skipped), as rows of '#' ink and '.' paper: the pen starts at column
// pen_x, the baseline is row baseline_row, the canvas width x height; ink
// off the canvas is cut.
std::string drawn_text(const BitmapFont& font, const std::vector<int32_t>& characters, int width,
                       int height, int pen_x, int baseline_row);

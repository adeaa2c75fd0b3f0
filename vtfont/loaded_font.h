#pragma once
// Every font vtfont looks at is loaded by the font library, so that it takes
// exactly the files every program of the library takes; "-" is standard
// input.

#include <string>

// Loads the font into the font library as its current font; a refused file
// is a work failure with the loader's reason.
void load_font_or_fail(const std::string& file);

// The same, but false after saying why, so that the run can go on.
bool load_font_or_warn(const std::string& file);

#pragma once
// What a file the font loader refused is, when its bytes show another
// format: said instead of the loader's reason, which would only count
// bytes of a header that is not there.

#include <string>

// "it is a PCF font, not a VTB font: `vtfont import` makes one"; for a
// compressed file, the font inside gzip's stream, else that it is to be
// unpacked first; empty where the bytes show no format.
std::string other_format_reason(const char* file_name);

#pragma once
// A character code in messages and reports, spelt one way everywhere: 0x4A.

#include <string>

// "0x" and at least two upper-case hexadecimal digits: 0x00, 0x7F, 0x1F600.
std::string code_text(int code);

#pragma once
// Which character each byte of a code page stands for: the table that maps
// a VTB font's codes to the Unicode characters of other formats, and back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The character of every byte as a Unicode value; -1 where the code page
// gives the byte no character.
struct CodePage {
    std::string name;
    std::array<int32_t, 256> characters{};
};

// The code page iconv knows by this name, or nothing. In CP437, under any of
// its names, the bytes 1..31 and 127 are the graphic symbols a DOS screen
// shows (☺ ... ▼, ⌂), not the control characters iconv gives them.
std::optional<CodePage> code_page(const std::string& name);

// Whether two names give the same characters to every byte.
bool same_characters(const CodePage& a, const CodePage& b);

// The first code that stands for the character, or -1.
int code_of_character(const CodePage& page, int32_t character);

#pragma once
// The --encoding option of every subcommand that takes one: the code page a
// VTB font's codes stand for, ISO-8859-1 unless it is named.

#include <string>

#include "formats/bitmap_font.h"
#include "formats/code_page.h"
#include "vtfont/command_line.h"

struct EncodingOption {
    CodePage page;
    bool given = false;  // named on the command line
};

// The last --encoding among the options, or the default; a name iconv does
// not know is a usage error.
EncodingOption encoding_option(const ParsedArguments& arguments, const std::string& usage);

// The code page characters find a font's own codes through: the one named,
// else ISO-8859-1 where the font names none. A font that names its own page
// and is given no --encoding is a work failure of file, rather than its codes
// taken for ISO-8859-1's characters.
CodePage page_of_own_codes(const EncodingOption& encoding, const BitmapFont& font,
                           const std::string& file);

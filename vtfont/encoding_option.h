#pragma once
// The --encoding option of every subcommand that takes one: the code page a
// VTB font's codes stand for, ISO-8859-1 unless it is named.

#include <string>

#include "formats/code_page.h"
#include "vtfont/command_line.h"

struct EncodingOption {
    CodePage page;
    bool given = false;  // named on the command line
};

// The last --encoding among the options, or the default; a name iconv does
// not know is a usage error.
EncodingOption encoding_option(const ParsedArguments& arguments, const std::string& usage);

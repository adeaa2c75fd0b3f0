#pragma once
// The formats a subcommand is told: by --format or --from, or by the
// output's ending.

#include <string>

#include "formats/font_format.h"

// The row named value that passes wanted; any other value is a usage error
// of --option listing the names of those that pass.
const FontFormat* format_option(const std::string& usage, const std::string& option,
                                const std::string& value, bool (*wanted)(const FontFormat&));

// The row of OUT's ending, null for none; standard output ("-"), which has
// no ending, is a usage error asking for --format.
const FontFormat* output_format_of_name(const std::string& usage, const std::string& out);

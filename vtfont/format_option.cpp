/*
 * Turns a name or a file ending into a row of the format table, and answers input that cannot name
 * one with a usage error.
 */
#include "vtfont/format_option.h"

#include "formats/format_table.h"
#include "vtfont/command_line.h"
#include "vtfont/source_file.h"

const FontFormat* format_option(const std::string& usage, const std::string& option,
                                const std::string& value, bool (*wanted)(const FontFormat&)) {
    const FontFormat* format = format_named(value);
    // format_named may give null, so that test must come before wanted takes the row by reference.
    if (!format || !wanted(*format))
        usage_error(usage, "--%s is %s, not '%s'", option.c_str(),
                    format_list(wanted, FormatShown::names, " or ").c_str(), value.c_str());
    return format;
}

const FontFormat* output_format_of_name(const std::string& usage, const std::string& out) {
    if (names_standard_stream(out))
        usage_error(usage,
                    "standard output (-) has no ending to tell the format: name it with --format");
    return format_of_name(out);
}

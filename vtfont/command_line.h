#pragma once
// The conventions of the vtfont command: how its subcommands read their
// options and how a run ends when something is wrong.

#include <cstdint>
#include <string>
#include <vector>

// A subcommand's options as getopt_long takes them: the long name, whether
// it takes a value, and the short letter it answers to (0: none).
struct OptionRule {
    const char* name;
    bool takes_value;
    char letter;
};

// What a subcommand was given: the options met (by long name, in order, with
// their values) and the other arguments.
struct ParsedArguments {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;
    bool help = false;  // --help was given
};

// Parses argv (argv[0] the subcommand's name) with getopt_long; an unknown
// option or a missing value is a usage error, shown with usage.
ParsedArguments parse_arguments(int argc, char** argv, const std::vector<OptionRule>& rules,
                                const std::string& usage);

// The value of an option as a whole number from low to high; anything else
// is a usage error naming the option.
int option_number(const std::string& usage, const std::string& name, const std::string& value,
                  int low, int high);

// Thrown to end the run with a status once its line is printed.
struct CommandEnd {
    int status;
};

// "vtfont: <what>" on standard error, then the usage line, status 2.
[[noreturn]] void usage_error(const std::string& usage, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// "vtfont: <file>: <what>" on standard error, status 1.
[[noreturn]] void work_failure(const std::string& file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// "vtfont: <file>: <what>" on standard error; the run goes on.
void work_warning(const std::string& file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

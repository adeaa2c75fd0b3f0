#pragma once
// The conventions of the vtfont command: how its subcommands read their
// options and how a run ends when something is wrong.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One option of a subcommand, as getopt_long takes it and as its help lists
// it.
struct OptionRule {
    const char* name;   // the long name, without "--"
    const char* value;  // what the help calls its value ("N"); null: it takes none
    const char* help;   // its lines in the help, "\n" between them; null: unlisted (an alias)
    char letter = 0;    // the short letter it answers to; 0: none
};

// What a subcommand was given: the options met (by long name, in order, with
// their values) and the other arguments.
struct ParsedArguments {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;
    bool help = false;  // --help or -h was given
};

// Parses argv (argv[0] the subcommand's name) with getopt_long; an unknown
// option or a missing value is a usage error, shown with usage.
ParsedArguments parse_arguments(int argc, char** argv, std::span<const OptionRule> rules,
                                const std::string& usage);

// The help's lines of the options: "  --name VALUE  help", the helps in one
// column, two spaces right of the longest option.
std::string option_lines(std::span<const OptionRule> rules);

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

/*
 * Turns a subcommand's argv into options and operands, lays out the help's option lines, and
 * reports what goes wrong. usage_error and work_failure print first and then throw CommandEnd,
 * with status 2 or 1, so code after a call to either never runs; work_warning prints and returns.
 * Parsing goes through getopt_long's global variables, so two parses must not overlap.
 */
#include "vtfont/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/formatted.h"

namespace {

// "vtfont: <file>: <what>" on standard error, after what the command has
// printed so far.
void say_about_file(const std::string& file, const char* format, std::va_list arguments) {
    const std::string text = formatted(format, arguments);
    // Standard output may be buffered while standard error is not; without the flush the message
    // could come before earlier output.
    std::fflush(stdout);
    std::fprintf(stderr, "vtfont: %s: %s\n", file.c_str(), text.c_str());
}

}  // namespace

ParsedArguments parse_arguments(int argc, char** argv, std::span<const OptionRule> rules,
                                const std::string& usage) {
    std::vector<option> longs;
    // A missing value answers ':', an unknown option '?'; -h is --help.
    std::string shorts = ":h";
    for (size_t i = 0; i < rules.size(); ++i) {
        // A long option answers 256 plus its index, above every letter as well as ':' and '?', so
        // the third rule answers 258 and leads back to rules[2].
        longs.push_back({rules[i].name, rules[i].value ? required_argument : no_argument, nullptr,
                         static_cast<int>(256 + i)});
        if (rules[i].letter) {
            shorts += rules[i].letter;
            if (rules[i].value) shorts += ':';
        }
    }
    longs.push_back({"help", no_argument, nullptr, 'h'});
    // getopt_long finds the end of the table by this entry of zeros.
    longs.push_back({nullptr, 0, nullptr, 0});

    ParsedArguments parsed;
    // Every parse starts afresh, also the second in one process; errors are
    // said here, in the command's own words.
    optind = 0;
    opterr = 0;
    for (int got; (got = getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr)) != -1;) {
        if (got == 'h') {
            parsed.help = true;
        } else if (got >= 256) {
            const OptionRule& rule = rules[static_cast<size_t>(got - 256)];
            parsed.options.emplace_back(rule.name, optarg ? optarg : "");
        } else if (got == ':' || got == '?') {
            // optopt holds an unknown short letter, but 0 for an unknown long name and 256 or more
            // for a long option lacking its value; those two are quoted from argv as typed.
            const std::string what = optopt && optopt < 256
                                         ? std::string("-") + static_cast<char>(optopt)
                                         : std::string(argv[optind - 1]);
            if (got == ':') usage_error(usage, "option '%s' needs a value", what.c_str());
            usage_error(usage, "unknown option '%s'", what.c_str());
        } else {
            // A short letter is stored under its rule's long name, so callers compare long names
            // only.
            for (const OptionRule& rule : rules)
                if (rule.letter == got)
                    parsed.options.emplace_back(rule.name, optarg ? optarg : "");
        }
    }
    // By default GNU getopt_long moves operands behind the options while it scans, so they all
    // start at optind, even those typed before an option.
    for (int i = optind; i < argc; ++i) parsed.operands.push_back(argv[i]);
    return parsed;
}

std::string option_lines(std::span<const OptionRule> rules) {
    const auto shown = [](const OptionRule& rule) {
        return std::string("--") + rule.name + (rule.value ? std::string(" ") + rule.value : "");
    };
    size_t column = 0;
    // Unlisted aliases don't widen the column. With "--columns N" the longest at 11 characters,
    // column is 13 and the helps start after 15, counting the indent of two.
    for (const OptionRule& rule : rules)
        if (rule.help) column = std::max(column, shown(rule).size() + 2);
    std::string lines;
    for (const OptionRule& rule : rules) {
        if (!rule.help) continue;
        std::string option = shown(rule);
        option.resize(column, ' ');
        lines += "  " + option;
        for (const char* at = rule.help; *at; ++at)
            lines += *at == '\n' ? "\n  " + std::string(column, ' ') : std::string(1, *at);
        lines += '\n';
    }
    return lines;
}

int option_number(const std::string& usage, const std::string& name, const std::string& value,
                  int low, int high) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    // An empty value needs its own test, as strtol stops at its end and yields 0. The limits are
    // compared as long, before the cast could cut the number down.
    if (value.empty() || *end != '\0' || errno != 0 || number < low || number > high)
        usage_error(usage, "--%s takes a whole number from %d to %d, not '%s'", name.c_str(), low,
                    high, value.c_str());
    return static_cast<int>(number);
}

void usage_error(const std::string& usage, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = formatted(format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "vtfont: %s\nusage: %s\n", text.c_str(), usage.c_str());
    throw CommandEnd{2};
}

void work_failure(const std::string& file, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    say_about_file(file, format, arguments);
    va_end(arguments);
    throw CommandEnd{1};
}

void work_warning(const std::string& file, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    say_about_file(file, format, arguments);
    va_end(arguments);
}

#pragma once
// The subcommands of vtfont, one row each: the table is both the dispatch
// and the help.

#include <span>

#include "formats/font_format.h"
#include "vtfont/command_line.h"

struct Subcommand {
    const char* name;
    const char* summary;                  // one line for the list of subcommands
    const char* usage;                    // the command line, after "vtfont "
    const char* details;                  // what the arguments mean, before the options
    std::span<const OptionRule> options;  // its options, in the order of the help
    const char* notes;                    // what the help says after the options; "" for nothing
    // The formats it takes or writes, listed in the help from the table of
    // formats; null for a subcommand without formats.
    bool (*formats)(const FontFormat& format);
    // Runs it; argv[0] is the subcommand's name.
    int (*run)(const Subcommand& self, int argc, char** argv);
};

std::span<const Subcommand> subcommands();

// The usage line of a subcommand: "vtfont " and its usage.
const char* subcommand_usage(const Subcommand& subcommand);

// What --help of a subcommand prints: its usage line, details, option lines,
// formats and notes; 0.
int print_subcommand_help(const Subcommand& subcommand);

// The summary, its formats' labels in it.
std::string subcommand_summary(const Subcommand& subcommand);

// The help's list of formats: one line a row that passes, its name, endings
// and description.
std::string format_lines(bool (*wanted)(const FontFormat& format));

int info_command(const Subcommand& self, int argc, char** argv);
int chart_command(const Subcommand& self, int argc, char** argv);
int render_command(const Subcommand& self, int argc, char** argv);
int import_command(const Subcommand& self, int argc, char** argv);
int export_command(const Subcommand& self, int argc, char** argv);
int scale_command(const Subcommand& self, int argc, char** argv);
int convert_command(const Subcommand& self, int argc, char** argv);

// The formats vtfont scale and vtfont convert write: every row with a writer.
bool scale_output_format(const FontFormat& format);

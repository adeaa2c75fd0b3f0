#pragma once
// The subcommands of vtfont, one row each: the table is both the dispatch
// and the help.

#include <span>

struct Subcommand {
    const char* name;
    const char* summary;                // one line for the list of subcommands
    const char* usage;                  // the command line, after "vtfont "
    const char* details;                // what the arguments and options mean, for --help
    int (*run)(int argc, char** argv);  // argv[0] is the subcommand's name
};

std::span<const Subcommand> subcommands();

// The usage line of a subcommand: "vtfont " and its usage.
const char* subcommand_usage(const char* name);

// What --help of a subcommand prints: its usage line and details; 0.
int print_subcommand_help(const char* name);

int info_command(int argc, char** argv);
int chart_command(int argc, char** argv);
int render_command(int argc, char** argv);
int import_command(int argc, char** argv);
int export_command(int argc, char** argv);

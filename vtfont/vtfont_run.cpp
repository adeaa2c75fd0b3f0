#include "vtfont/vtfont_run.h"

#include <cstdio>
#include <cstring>

#include "runtime/tool_reset.h"
#include "vtfont/command_line.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"

namespace {

constexpr const char* command_usage = "vtfont <subcommand> [options] <arguments>";
constexpr const char* help_usage = "vtfont help [<subcommand>]";

void print_list() {
    std::printf("usage: %s\n\nSubcommands:\n", command_usage);
    for (const Subcommand& subcommand : subcommands())
        std::printf("  %-8s %s\n", subcommand.name, subcommand_summary(subcommand).c_str());
    std::printf(
        "\n'vtfont help <subcommand>' or 'vtfont <subcommand> --help' tells more of each.\n"
        "A font of - is standard input, an output of - standard output.\n");
}

const Subcommand* subcommand_named(const char* name) {
    for (const Subcommand& subcommand : subcommands())
        if (std::strcmp(subcommand.name, name) == 0) return &subcommand;
    return nullptr;
}

// "vtfont help": the list of subcommands; "vtfont help NAME": what NAME's
// --help prints.
int help(int argc, char** argv) {
    if (argc == 2) {
        print_list();
        return 0;
    }
    if (argc > 3) usage_error(help_usage, "help tells of one subcommand at a time");
    const Subcommand* subcommand = subcommand_named(argv[2]);
    if (!subcommand)
        usage_error(help_usage, "'%s' is no subcommand (vtfont --help lists them)", argv[2]);
    return print_subcommand_help(*subcommand);
}

// How a run starts and ends: the libraries' state back to program start on
// both sides, for a process that runs again (the fuzzers); or, for the
// process's only run, nothing at the start, where that state is as at
// program start already, and at the end only what outlives the process, so
// that a run pays for no reset it does not need (putting the simulated PC
// back to power-on rewrites its text memory).
struct RunEnds {
    void (*start)();  // before the subcommand; null: nothing to do
    void (*end)();    // after it, also after a failure
};

void reset_for_another_run() {
    reset_shared_libraries();
    forget_standard_input();
}

constexpr RunEnds again_ends = {reset_for_another_run, reset_shared_libraries};
constexpr RunEnds once_ends = {nullptr, end_shared_libraries};

int dispatch(int argc, char** argv, const RunEnds& ends) {
    if (argc < 2) usage_error(command_usage, "no subcommand given");
    const char* name = argv[1];
    if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
        print_list();
        return 0;
    }
    if (std::strcmp(name, "help") == 0) return help(argc, argv);
    if (std::strcmp(name, "--version") == 0) {
        std::printf("vtfont %s\n", VTFONT_VERSION);
        return 0;
    }
    if (const Subcommand* subcommand = subcommand_named(name)) {
        if (ends.start) ends.start();
        const int status = subcommand->run(*subcommand, argc - 1, argv + 1);
        ends.end();
        return status;
    }
    usage_error(command_usage, "'%s' is no subcommand (vtfont --help lists them)", name);
}

int run_between(int argc, char** argv, const RunEnds& ends) {
    try {
        return dispatch(argc, argv, ends);
    } catch (const CommandEnd& end) {
        ends.end();
        return end.status;
    }
}

}  // namespace

int vtfont_run(int argc, char** argv) { return run_between(argc, argv, again_ends); }

int vtfont_run_once(int argc, char** argv) { return run_between(argc, argv, once_ends); }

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

int dispatch(int argc, char** argv) {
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
        // The world as at program start, also for a run after another one.
        reset_shared_libraries();
        forget_standard_input();
        const int status = subcommand->run(*subcommand, argc - 1, argv + 1);
        reset_shared_libraries();
        return status;
    }
    usage_error(command_usage, "'%s' is no subcommand (vtfont --help lists them)", name);
}

}  // namespace

int vtfont_run(int argc, char** argv) {
    try {
        return dispatch(argc, argv);
    } catch (const CommandEnd& end) {
        reset_shared_libraries();
        return end.status;
    }
}

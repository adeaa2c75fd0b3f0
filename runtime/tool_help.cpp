/*
 * Compares a lone argument with the exact option names, prints the answer on standard output and
 * leaves ending the run to the caller.
 */
#include "runtime/tool_help.h"

#include <cstdio>
#include <cstring>

#include "runtime/banner.h"

bool answered_help_or_version(int argc, char** argv, const ToolHelp& help) {
    // The count includes the tool's name, so argv[1] exists from here on.
    if (argc != 2) return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", help.version_line);
        return true;
    }
    if (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "-h") != 0) return false;
    print_banner(help.version_line);
    std::printf("%s\n\n%s", help.syntax, help.details);
    return true;
}

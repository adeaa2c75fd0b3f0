#include "runtime/exit.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "runtime/output_file.h"

namespace {

// Thrown by exit_with_message and caught by tool_exit_status only.
struct RunEnded {};

bool run_in_progress = false;

}  // namespace

void exit_with_message(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    if (!run_in_progress) std::exit(1);
    throw RunEnded{};
}

int tool_exit_status(int (*work)(int argc, char** argv), int argc, char** argv) {
    run_in_progress = true;
    int status = 1;
    try {
        status = work(argc, argv);
    } catch (const RunEnded&) {
        status = 1;
    }
    run_in_progress = false;
    output_discard();
    return status;
}

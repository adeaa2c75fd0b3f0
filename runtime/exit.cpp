#include "runtime/exit.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/formatted.h"
#include "display/display.h"
#include "runtime/output_file.h"

namespace {

// Thrown by exit_with_message and caught by tool_exit_status only.
struct RunEnded {};

bool run_in_progress = false;
std::string tool_name = "vtfont";
std::string failure_reason;

void say_on_standard_error(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", tool_name.c_str(), text.c_str());
}

}  // namespace

void set_tool_name(const char* name) { tool_name = name; }

void explain_failure(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    failure_reason = formatted(format, arguments);
    va_end(arguments);
}

void warn(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = formatted(format, arguments);
    va_end(arguments);
    // After what the tool has printed so far, where both streams meet.
    std::fflush(stdout);
    say_on_standard_error(text);
}

void exit_with_message(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
    if (!failure_reason.empty()) say_on_standard_error(failure_reason);
    failure_reason.clear();
    if (!run_in_progress) std::exit(1);
    throw RunEnded{};
}

int tool_exit_status(int (*work)(int argc, char** argv), int argc, char** argv) {
    run_in_progress = true;
    failure_reason.clear();
    int status = 1;
    try {
        status = work(argc, argv);
    } catch (const RunEnded&) {
        status = 1;
    }
    run_in_progress = false;
    output_discard();
    // The last line is printed and the output written or refused: what the
    // run drew can still be looked at.
    display_hold_last_screen();
    return status;
}

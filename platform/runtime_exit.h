#pragma once
// How a tool ends after a failure.

// Prints the message (a printf format and its arguments) as one line on
// standard output and ends the process with exit status 1.
[[noreturn]] void exit_with_message(const char* format, ...) __attribute__((format(printf, 1, 2)));

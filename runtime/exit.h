#pragma once
// How a tool's run ends.

// Prints the message (a printf format and its arguments) as one line on
// standard output and ends the tool's run with exit status 1. Inside
// tool_exit_status it unwinds to there, so that a run made in-process ends
// while the process goes on; outside one it ends the process.
[[noreturn]] void exit_with_message(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Makes one run of a tool's work and gives its exit status: what work
// returned, or 1 when the run ended through exit_with_message. An output
// file the run created and did not commit is removed.
int tool_exit_status(int (*work)(int argc, char** argv), int argc, char** argv);

#pragma once
// How a tool's run ends, and what it says on standard error.

// The tool's name as it starts its lines on standard error ("vtzoom").
void set_tool_name(const char* name);

// Why the run is about to fail, for the line on standard error that follows
// the tool's own line: "vtzoom: " and the text (a printf format and its
// arguments), such as "in.vtb: No such file or directory". Printed by
// exit_with_message; the last one given counts.
void explain_failure(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A warning on standard error at once: "vtzoom: " and the text.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the message (a printf format and its arguments) as one line on
// standard output, then the explained reason, if any, on standard error,
// and ends the tool's run with exit status 1. Inside tool_exit_status it
// unwinds to there, so that a run made in-process ends while the process
// goes on; outside one it ends the process.
[[noreturn]] void exit_with_message(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Makes one run of a tool's work and gives its exit status: what work
// returned, or 1 when the run ended through exit_with_message. An output
// file the run created and did not commit is removed.
int tool_exit_status(int (*work)(int argc, char** argv), int argc, char** argv);

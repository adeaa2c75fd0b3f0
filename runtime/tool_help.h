#pragma once
// --help (-h) and --version of the tools, when either is their only argument;
// every other argument list runs the tool as ever.

struct ToolHelp {
    const char* version_line;  // the banner's first line
    const char* syntax;        // the command syntax line the tool prints for a wrong count
    const char* details;       // the arguments and the environment
};

// Whether argv is the tool's name and "--help" (or "-h") or "--version"
// alone; if it is, the answer is printed (--help: the banner, the syntax
// line and the details; --version: the version line) and the run ends with
// status 0.
bool answered_help_or_version(int argc, char** argv, const ToolHelp& help);

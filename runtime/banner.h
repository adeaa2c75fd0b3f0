#pragma once
// The three lines every tool starts with.

// Prints version_line (e.g. "VTB2VTM  Version 1.0"), the copyright notice
// and "All Rights Reserved." to standard output, one line each.
void print_banner(const char* version_line);

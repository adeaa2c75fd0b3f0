#pragma once
// The vtfont command as a function, so that it can be run in-process.

// One run with the command line argc, argv (argv[0] the program's name): 0
// after success, 1 when the work failed, 2 for a wrong command line.
int vtfont_run(int argc, char** argv);

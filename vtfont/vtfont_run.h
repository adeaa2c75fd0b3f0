#pragma once
// The vtfont command as a function, so that it can be run in-process.

// One run with the command line argc, argv (argv[0] the program's name): 0
// after success, 1 when the work failed, 2 for a wrong command line.
int vtfont_run(int argc, char** argv);

// The same run as a process's only one (vtfont's main): the libraries are
// taken as at program start and left for the process's end to clear, but
// for what outlives it (an uncommitted output file, the presenters). The
// same streams, files and status as vtfont_run.
int vtfont_run_once(int argc, char** argv);

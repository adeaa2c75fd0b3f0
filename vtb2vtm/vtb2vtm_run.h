#pragma once
// The converter's run as a function, so that it can be made in-process.

// One run with the command line argc, argv (argv[0] the program's name): the
// exit status, 0 after success and 1 after a failure, whose message has then
// been printed. The arguments are upper-cased in place where the tool does so.
int vtb2vtm_run(int argc, char** argv);

// Back to program start: frees what a run took (the loaded font, an output
// file left uncommitted) and clears the simulated PC, the graphics state and
// the converter's own state, so that the next run starts as in a new process.
void vtb2vtm_reset();

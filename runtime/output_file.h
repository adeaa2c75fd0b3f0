#pragma once
// The output file of a tool, written so that a failed run loses nothing:
// the bytes go to a temporary file beside the final name, which is renamed
// onto that name only once every byte is written and on disk. Until then an
// existing file of the final name is untouched, and the temporary file is
// removed on every failure, including the process's exit after an error and
// an interrupt or termination signal. A write beyond the file-size limit
// fails like any other write. One output file per process.

#include "fontlib/byte_sink.h"

// Creates the temporary file in the directory of final_name. False when it
// can't be created, and when no file could be written under final_name: an
// empty name, a directory, or an existing file without write permission.
bool output_create(const char* final_name);

// The sink of the open output file. Writes are buffered; a failed write is
// remembered and reported by output_commit.
ByteSink output_sink();

// Flushes, syncs and closes the temporary file and renames it onto the final
// name. False when a write or any of these steps failed; the temporary file
// is then removed and the final name left as it was.
bool output_commit();

// Closes and removes the temporary file, if there is one. Also run at exit.
void output_discard();

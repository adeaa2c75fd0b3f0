#pragma once
// The output file of a tool, written so that a failed run loses nothing:
// the bytes go to a temporary file beside the final name, which gets that
// name only once every byte is written and on disk. Until then an existing
// file of the final name is untouched. Where the file system allows, the
// temporary file has no name at all until then, so that not even a killed
// run leaves it behind; elsewhere it is a named file beside the output,
// removed on every failure, including the process's exit after an error and
// an interrupt or termination signal. A write beyond the file-size limit
// fails like any other write. One output file per process.
//
// A character device or a named pipe (/dev/null, /dev/stdout, a FIFO) is
// written directly, as there is nothing to replace: the writes are still
// checked.

#include <string>

#include "base/byte_sink.h"

// The name a tool writes its output under: given as it is when it names a
// character device or a named pipe, else with its last component
// upper-cased.
std::string output_name_for(const char* given);

// Creates the temporary file in the directory of final_name (or opens the
// device or pipe). False, with errno telling why, when it can't be created,
// and when no file could be written under final_name: an empty name, a
// directory, or an existing file without write permission.
bool output_create(const char* final_name);

// The sink of the open output file. Writes are buffered; a failed write is
// remembered and reported by output_commit.
ByteSink output_sink();

// Flushes and closes the temporary file and gives it the final name. When
// it replaces an existing file it first waits for the disk to hold it, and
// for the directory after the rename, so that a crash never leaves neither;
// a new file does not wait.
// False, with errno telling why, when a write or any of these steps failed;
// the temporary file is then removed and the final name left as it was.
bool output_commit();

// Closes and removes the temporary file, if there is one. Also run at exit.
void output_discard();

// For tests: how often the output has waited for the disk so far.
unsigned output_disk_waits();

// For tests: whether to try a temporary file without a name first (on by
// default), so that the named file can be tried where unnamed ones work.
void output_allow_unnamed_files(bool allowed);

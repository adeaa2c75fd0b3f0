#pragma once
// The companion files of a format's main file on disk, in the main file's
// folder: read as a reader asks for them, and committed after a writer gave
// them. A command that writes a format with companions writes the main file
// to memory (companion_writer collecting the others), commits the
// companions, then the main file: a failed run leaves every existing file
// as it was, and a main file never names pages that are not there. Every
// font output of vtfont is committed here, "-" as standard output.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/companion_files.h"

// Reads companions from folder ("": the current one), which must outlive the
// reader. A file over 256 MiB is refused as no page of a font.
CompanionReader companions_in(const std::string& folder);
CompanionReader companions_in(std::string&&) = delete;  // a folder that would not outlive it

// Commits each file to folder through the output file; false, with errno
// telling why and failed naming the file, at the first that fails.
bool commit_companions(const std::string& folder, const CompanionFiles& files, std::string& failed);

// The companions, then the main file of bytes at out ("-": standard output,
// which has no folder for companions); a work failure naming the file that
// could not be written.
void commit_font_files(const std::string& out, const std::vector<uint8_t>& bytes,
                       const CompanionFiles& companions);

#pragma once
// Files a format keeps beside its main file (BMFont's pages NAME_0.png,
// ...), written and read through the command that runs the format, so that
// a format stays one write to a sink and one read of bytes. A companion is
// named by a plain file name (no folder), in the main file's folder.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct CompanionWriter {
    // Takes the whole bytes of the companion file of that name. The command
    // keeps them until the main file is complete and commits each as it
    // commits the main file, so that a failed run replaces none of them.
    // Null: the command writes no companions (the format then refuses).
    void (*write)(void* context, const std::string& name, std::span<const uint8_t> bytes) = nullptr;
    void* context = nullptr;
};

struct CompanionReader {
    // The bytes of the companion file of that name; throws FormatError with
    // the reason when there is none or it cannot be read. Null: the command
    // reads no companions (the format then refuses).
    std::vector<uint8_t> (*read)(void* context, const std::string& name) = nullptr;
    void* context = nullptr;
};

// Whether a name read from a file may name a companion: a plain file name,
// never a folder, a path or a name with a control character.
bool companion_name_is_plain(const std::string& name);

// Companion files in memory, in the order they were written: what a writer
// gave (for the command to commit, or for a test to look at), and where a
// reader reads them from.
struct CompanionFiles {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
};
CompanionWriter companion_writer(CompanionFiles& files);
CompanionReader companion_reader(const CompanionFiles& files);

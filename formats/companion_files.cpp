/*
 * Backs the companion callbacks with a list in memory and vets companion names. The writer and
 * reader hold only a pointer to the CompanionFiles, which must outlive them.
 */
#include "formats/companion_files.h"

#include <algorithm>

#include "formats/format_error.h"

namespace {

// Appends without looking for the name: after two writes of one name, find returns the first.
void keep(void* context, const std::string& name, std::span<const uint8_t> bytes) {
    static_cast<CompanionFiles*>(context)->files.emplace_back(
        name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> find(void* context, const std::string& name) {
    for (const auto& [file, bytes] : static_cast<const CompanionFiles*>(context)->files)
        if (file == name) return bytes;
    throw FormatError(name + ": no such file");
}

}  // namespace

bool companion_name_is_plain(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) {
               // Without the cast, bytes from 0x80 up would be negative where char is signed, and
               // refused.
               return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
           });
}

CompanionWriter companion_writer(CompanionFiles& files) { return {keep, &files}; }

CompanionReader companion_reader(const CompanionFiles& files) {
    return {find, const_cast<CompanionFiles*>(&files)};
}

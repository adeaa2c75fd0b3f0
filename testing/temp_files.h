#pragma once
// Files and directories of the tests' own, in the temporary directory.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// A new empty directory named prefix-XXXXXX in the temporary directory.
// Throws std::runtime_error when none can be made.
std::filesystem::path make_temp_directory(const char* prefix);

// The names in a directory, sorted.
std::vector<std::string> directory_entries(const std::filesystem::path& directory);

// A file's bytes (none when it can't be read), and writing them.
std::vector<uint8_t> read_file_bytes(const std::filesystem::path& path);
void write_file_bytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// A file in the temporary directory holding the given bytes, removed again
// when this goes out of scope.
class TempFile {
   public:
    explicit TempFile(const std::vector<uint8_t>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const char* path() const { return path_.c_str(); }

   private:
    std::string path_;
};

/*
 * Creates, lists, reads and writes files for the tests. New names come from mkdtemp and mkstemp,
 * which pick an unused one and create it in the same step, so that tests running side by side do
 * not collide.
 */
#include "testing/temp_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

fs::path make_temp_directory(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("can't make a temporary directory");
    return pattern;
}

std::vector<std::string> directory_entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename());
    // Directory iteration has no set order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> read_file_bytes(const fs::path& path) {
    // Copied a buffer at a time: the fuzzers read every output this way.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string read = std::move(bytes).str();
    return {read.begin(), read.end()};
}

void write_file_bytes(const fs::path& path, std::span<const uint8_t> bytes) {
    // The stream is a temporary, closed and flushed at the end of this statement.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TempFile::TempFile(const std::vector<uint8_t>& bytes) {
    std::string name = (fs::temp_directory_path() / "vtfont-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("can't create a temporary file");
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    // The destructor does not run for an object whose constructor throws, so the file is removed
    // here.
    if (!written) {
        std::remove(name.c_str());
        throw std::runtime_error("can't write the temporary file");
    }
    path_ = name;
}

TempFile::~TempFile() { std::remove(path_.c_str()); }

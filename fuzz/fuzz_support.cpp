/*
 * Runs a tool's entry point inside the fuzzing process and judges the run by its exit status, its
 * printed lines and the files it leaves. Both runners point descriptor 1 elsewhere for the length
 * of the call and then put it back, so nothing else in the process may print meanwhile. Runs share
 * one scratch directory, whose files each checked run overwrites. A broken check ends in
 * std::abort, which runs no exit handlers, so the scratch directory then stays on disk.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/file_name.h"
#include "fontlib/font.h"
#include "testing/temp_files.h"

namespace fs = std::filesystem;

namespace {

// Empty until scratch_directory() has made the directory; that emptiness is what tells a first
// call from later ones.
fs::path scratch;

void remove_scratch_directory() {
    // With an error_code a failed removal is ignored; an exception leaving an exit handler would
    // terminate the process.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

// What stands in the output file before each run, so that a failed run can
// be seen to keep it.
const std::vector<uint8_t> old_output = {'o', 'l', 'd'};

// Runs the tool with its standard output going to the file output, so that
// its lines can be looked at. Standard error stays where it is: a
// sanitizer's report must not be lost in a file.
int run_printing_to(const ToolEntry& tool, std::vector<std::string>& arguments,
                    const fs::path& output) {
    // The pointers lead into the strings of arguments, which must stay alive and unresized until
    // the tool returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Text still buffered from before would otherwise land in the file and be counted as the
    // tool's.
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (saved < 0 || file < 0) fuzz_fault("can't capture standard output");
    ::dup2(file, 1);
    ::close(file);
    const int status = tool.run(static_cast<int>(arguments.size()), argv.data());
    // Must come before descriptor 1 is restored, or the tool's last buffered lines would miss the
    // file.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    return status;
}

std::vector<std::string> lines_of(const std::vector<uint8_t>& text) {
    // Starts with one open line, so "a\nb\n" gives a, b and an empty third, dropped below; "a\nb"
    // keeps its unfinished b, and empty text gives no lines.
    std::vector<std::string> lines(1);
    for (uint8_t c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(c);
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

const fs::path& scratch_directory() {
    if (scratch.empty()) {
        try {
            scratch = make_temp_directory("vtfont-fuzz");
        } catch (const std::runtime_error&) {
            fuzz_fault("can't make the scratch directory");
        }
        std::atexit(remove_scratch_directory);
    }
    return scratch;
}

void fuzz_fault(const char* reason) {
    std::fprintf(stderr, "fuzz target: %s\n", reason);
    std::abort();
}

bool take_texts(std::span<const uint8_t>& input, std::span<std::string> texts) {
    // Works on a copy, so input is untouched when a NUL is missing, though earlier texts may
    // already be filled.
    std::span<const uint8_t> rest = input;
    for (std::string& text : texts) {
        auto end = std::find(rest.begin(), rest.end(), uint8_t{0});
        if (end == rest.end()) return false;
        text.assign(rest.begin(), end);
        // The 1 steps over the NUL: after "50" the next text starts at offset 3.
        rest = rest.subspan(static_cast<size_t>(end - rest.begin()) + 1);
    }
    input = rest;
    return true;
}

void run_tool_checked(const ToolEntry& tool, std::span<const uint8_t> font,
                      const std::vector<std::string>& more_arguments) {
    const fs::path directory = scratch_directory() / "run";
    const fs::path printed = scratch_directory() / "printed";
    fs::create_directory(directory);
    const fs::path input = directory / "in.vtb";
    std::string output = (directory / tool.output_name).string();
    // The tool is given output as it stands, but the old content is planted, and the result looked
    // for, under the upper-cased name.
    const std::string final_output = upper_cased_file_name(output.c_str());
    write_file_bytes(input, font);
    write_file_bytes(final_output, old_output);

    std::vector<std::string> arguments = {tool.program, input.string(), output};
    arguments.insert(arguments.end(), more_arguments.begin(), more_arguments.end());
    const int status = run_printing_to(tool, arguments, printed);
    tool.reset();

    if (status != 0 && status != 1) fuzz_fault("exit status other than 0 or 1");
    const std::vector<std::string> lines = lines_of(read_file_bytes(printed));
    // Three lines of banner and the one of the outcome.
    if (lines.size() != 4) fuzz_fault("other than one line after the banner");
    if (lines.back().starts_with("Created ") != (status == 0))
        fuzz_fault("the line doesn't match the exit status");
    // Both files exist before the run, so a leftover temporary file shows up as a third entry.
    if (directory_entries(directory).size() != 2) fuzz_fault("a file left beside input and output");
    if (read_file_bytes(input) != std::vector<uint8_t>(font.begin(), font.end()))
        fuzz_fault("the input changed");
    if (status == 1 && read_file_bytes(final_output) != old_output)
        fuzz_fault("a failed run changed the existing output");
    if (status == 0) {
        const bool loads = font_open_file(final_output.c_str()) != 0;
        tool.reset();
        if (!loads) fuzz_fault("the font written can't be loaded");
    }
}

int run_quietly(int (*run)(int argc, char** argv), std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::close(quiet);
    const int status = run(static_cast<int>(arguments.size()), argv.data());
    // Flushed while output still goes to /dev/null, or the buffered rest would appear on the real
    // standard output.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    return status;
}

std::vector<uint8_t> written_or_fault(void (*write)(const ByteSink& sink, const BitmapFont& font,
                                                    const WriteOptions& options),
                                      const BitmapFont& font) {
    std::vector<uint8_t> bytes;
    try {
        write(memory_sink(bytes), font, {});
    } catch (const FormatError&) {
        fuzz_fault("the writer refused a font its reader made");
    }
    return bytes;
}

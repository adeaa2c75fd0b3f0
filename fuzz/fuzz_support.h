#pragma once
// What the fuzz targets share: a scratch directory, the fuzzer's input split
// into a tool's arguments and its font, and one checked run of a tool.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/font_format.h"

// The process's own directory for the files of its runs, made on first use
// in the temporary directory and removed at exit.
const std::filesystem::path& scratch_directory();

// Ends the process with the reason on standard error, so that the fuzzer
// keeps the input that broke a promise (and a replay of it fails).
[[noreturn]] void fuzz_fault(const char* reason);

// Takes texts.size() NUL-terminated texts from the front of input; false
// when input holds fewer. The rest of input stays.
bool take_texts(std::span<const uint8_t>& input, std::span<std::string> texts);

// A tool as its in-process entry points.
struct ToolEntry {
    const char* program;  // argv[0]
    int (*run)(int argc, char** argv);
    void (*reset)();
    const char* output_name;  // as given; the tool upper-cases it
};

// Runs the tool once on font (written as in.vtb) with the given arguments
// after input and output, and checks what every run promises: exit status 0
// or 1; the banner and one line, the success line exactly when the status is
// 0; no file left beside the two; the input unchanged; after a failure the
// existing output file as it was; after success an output that the font
// library loads. Any broken promise is a fuzz_fault.
void run_tool_checked(const ToolEntry& tool, std::span<const uint8_t> font,
                      const std::vector<std::string>& more_arguments);

// Runs an in-process entry point with the arguments (argv[0] first), its
// standard output sent nowhere: only its status and files count.
int run_quietly(int (*run)(int argc, char** argv), std::vector<std::string> arguments);

// The font as a format's writer writes it, which must take every font the
// format's reader makes: a refusal is a fuzz_fault.
std::vector<uint8_t> written_or_fault(void (*write)(const ByteSink& sink, const BitmapFont& font,
                                                    const WriteOptions& options),
                                      const BitmapFont& font);

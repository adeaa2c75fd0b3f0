// Fuzz target: a byte choosing a row of the table that writes (and, by its
// top bit, --clip), then any bytes as the source font, given to a whole
// in-process `vtfont convert`.
// It must end with status 0 and an output, or with status 1 or 2 and none.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::vector<const FontFormat*> writable;
    for (const FontFormat& format : font_formats())
        if (format.write) writable.push_back(&format);
    const FontFormat& target = *writable[data[0] % writable.size()];
    const std::span<const uint8_t> source_bytes(data + 1, size - 1);

    const fs::path folder = scratch_directory() / "convert";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path source = folder / "in.font";
    const fs::path out = folder / "out";
    write_file_bytes(source, source_bytes);
    std::vector<std::string> arguments{"vtfont",   "convert",   source,   out,
                                       "--format", target.name, "--cell", "8x16"};
    if (data[0] & 0x80) arguments.push_back("--clip");
    const int status = run_quietly(vtfont_run, arguments);
    if (status == 1 || status == 2) {
        if (fs::exists(out)) fuzz_fault("a failed convert left its output");
        return 0;
    }
    if (status != 0) fuzz_fault("convert ended with a status other than 0, 1 or 2");
    if (!fs::exists(out)) fuzz_fault("a convert that succeeded wrote nothing");
    return 0;
}

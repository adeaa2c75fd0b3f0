// Fuzz target: a factor, a method and any bytes as a font of another
// system, given to a whole in-process `vtfont scale` to BDF. It must end
// with status 0 and a BDF the table reads back, or with status 1 or 2 and
// no output.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/format_table.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    std::array<std::string, 2> texts;  // the factor and the method ("": the default)
    if (!take_texts(input, texts)) return 0;

    const fs::path source = scratch_directory() / "in.font";
    const fs::path out = scratch_directory() / "out.bdf";
    write_file_bytes(source, input);
    fs::remove(out);
    std::vector<std::string> arguments{"vtfont", "scale", source, out, texts[0]};
    if (!texts[1].empty()) arguments.insert(arguments.end(), {"--method", texts[1]});
    const int status = run_quietly(vtfont_run, arguments);
    if (status == 1 || status == 2) {
        if (fs::exists(out)) fuzz_fault("a failed scale left its output");
        return 0;
    }
    if (status != 0) fuzz_fault("scale ended with a status other than 0, 1 or 2");
    try {
        read_font(read_file_bytes(out), out, nullptr, {});
    } catch (const FormatError&) {
        fuzz_fault("a scaled font that does not read back");
    }
    fs::remove(out);
    return 0;
}

// Fuzz target: any bytes as a font of another system. Every readable row of
// the table of formats, and the table's own detection (compression
// included), must read them or refuse them with a reason; a whole in-process
// `vtfont import` must end with status 0 and a VTB font that the font
// library loads, or with status 1 and no output.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "formats/format_table.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    for (const FontFormat& format : font_formats()) {
        if (!format.read) continue;
        try {
            format.read(input, {});
        } catch (const FormatError&) {
        }
    }
    try {
        read_font(input, "in.font", nullptr, {});
    } catch (const FormatError&) {
    }

    const fs::path source = scratch_directory() / "in.font";
    const fs::path out = scratch_directory() / "out.vtb";
    write_file_bytes(source, input);
    fs::remove(out);
    const int status = run_quietly(vtfont_run, {"vtfont", "import", source, out});
    if (status == 1) {
        if (fs::exists(out)) fuzz_fault("a failed import left its output");
        return 0;
    }
    if (status != 0) fuzz_fault("import ended with a status other than 0 or 1");
    font_reset_state();
    if (font_open_file(out.c_str()) == 0) fuzz_fault("an imported font that does not load");
    font_reset_state();
    fs::remove(out);
    return 0;
}

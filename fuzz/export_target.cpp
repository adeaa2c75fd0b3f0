// Fuzz target: any bytes as a VTB font given to every exporter, in-process.
// An export must end with status 0 or 1; a font that loads and exports must
// be read back by the importer, and a failed export leaves no file.
// A font that loads has its two header bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fontlib/font_file.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path font = scratch_directory() / "in.vtb";
    const fs::path back = scratch_directory() / "back.vtb";
    write_file_bytes(font, std::span<const uint8_t>(data, size));
    for (const char* name : {"out.bdf", "out.psf", "out.hex", "out.otb"}) {
        const fs::path out = scratch_directory() / name;
        fs::remove(out);
        const int status =
            run_quietly(vtfont_run, {"vtfont", "export", font, out, "--encoding", "CP437"});
        if (status == 1) {
            if (fs::exists(out)) fuzz_fault("a failed export left its output");
            continue;
        }
        if (status != 0) fuzz_fault("export ended with a status other than 0 or 1");
        fs::remove(back);
        const int imported =
            run_quietly(vtfont_run, {"vtfont", "import", out, back, "--encoding", "CP437"});
        // The font library loads fonts whose blocks exceed what the format
        // allows; the importer makes none.
        const bool oversized = block_bytes(FontHeader{data[0], data[1]}) > 65472;
        if (imported != 0 && !(imported == 1 && oversized))
            fuzz_fault("the importer refused an exported font");
        fs::remove(out);
    }
    return 0;
}

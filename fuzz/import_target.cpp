// Fuzz target: any bytes as a font of another system. Our own PSF and .hex
// readers must read them or refuse them with a reason; a whole in-process
// `vtfont import` (those readers, zlib, FreeType) must end with status 0 and
// a VTB font that the font library loads, or with status 1 and no output.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "formats/code_page.h"
#include "formats/hex_reader.h"
#include "formats/psf_reader.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    static const CodePage page = *code_page("CP437");
    for (SourceFont (*read)(std::span<const uint8_t>, const CodePage&) : {read_psf, read_hex}) {
        try {
            read(input, page);
        } catch (const FormatError&) {
        }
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

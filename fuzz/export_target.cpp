// Fuzz target: any bytes as a VTB font given to every exporter. A font the
// font library loads is written by every writable row of the table of
// formats (also gzip-compressed) and read back by the table; then a whole
// in-process export must end with status 0 or 1 for every ending, a font
// that exports must be read back by the importer, and a failed export leaves
// no file. A font that loads has its two header bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "formats/code_placement.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "fuzz/fuzz_support.h"
#include "runtime/tool_reset.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

namespace {

// Every writable row's bytes of the loaded font, read back where the table
// reads the format; the library's own format by the font library.
void round_trip_every_row(const fs::path& font_file) {
    reset_shared_libraries();
    if (font_open_file(font_file.c_str()) == 0) return;
    BitmapFont font = current_vtb_font();
    reset_shared_libraries();
    give_characters(font, *code_page("CP437"));
    const bool inked = std::any_of(font.glyphs.begin(), font.glyphs.end(), glyph_has_ink);
    for (const FontFormat& format : font_formats()) {
        if (!format.write) continue;
        std::vector<uint8_t> plain, packed;
        try {
            write_font(format, memory_sink(plain), font, {.out_name = "out", .glyph_set = 0});
        } catch (const FormatError&) {
            continue;
        }
        if (plain.empty()) continue;  // no glyph the format holds
        if (&format == &vtb_format()) {
            const fs::path back = scratch_directory() / "back.vtb";
            write_file_bytes(back, plain);
            if (font_open_file(back.c_str()) == 0) fuzz_fault("a written VTB that does not load");
            reset_shared_libraries();
            continue;
        }
        // Rows whose bytes do not say what they are (raw rows, C source) are
        // read only when told their format and cell: their own tests read
        // them back. A row that recognises bytes must recognise its own.
        if (!format_of(plain, "out")) {
            // A text format's file of a font without ink holds its
            // properties alone, which say nothing of the format.
            if (format.recognises && inked) {
                std::fprintf(stderr, "%s\n", format.name);
                fuzz_fault("a row does not recognise what it wrote");
            }
            continue;
        }
        write_font(format, memory_sink(packed), font, {.out_name = "out.gz", .glyph_set = 0});
        for (const auto& [name, bytes] : {std::pair{"out", &plain}, std::pair{"out.gz", &packed}}) {
            try {
                read_font(*bytes, name, nullptr, {});
            } catch (const FormatError& error) {
                std::fprintf(stderr, "%s, %s: %s\n", format.name, name, error.what());
                fuzz_fault("the table refused a font one of its rows wrote");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path font = scratch_directory() / "in.vtb";
    const fs::path back = scratch_directory() / "back.vtb";
    write_file_bytes(font, std::span<const uint8_t>(data, size));
    round_trip_every_row(font);
    for (const char* name : {"out.bdf", "out.psf", "out.hex", "out.otb", "out.bdf.gz"}) {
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

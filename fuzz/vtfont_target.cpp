// Fuzz target: the vtfont subcommands that read a font, in-process. The
// input is the text to render, ended by a NUL byte, then the font file,
// given as a VTB font and, where the table of formats takes its bytes for
// another format, under a name without an ending as that format.
// Every run must end with status 0, 1, or for render, whose text is part of
// the command line, 2; a run that succeeded leaves a PNG that decodes, and a
// failed one leaves nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "display/screen_png.h"
#include "formats/format_table.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

namespace {

void check_picture_run(const std::vector<std::string>& arguments, const fs::path& png,
                       bool command_line_may_be_wrong) {
    const int status = run_quietly(vtfont_run, arguments);
    if (status != 0 && status != 1 && !(status == 2 && command_line_may_be_wrong))
        fuzz_fault("an unexpected status");
    if (status != 0) {
        if (fs::exists(png)) fuzz_fault("a failed run left its output");
        return;
    }
    const std::vector<uint8_t> bytes = read_file_bytes(png);
    ScreenImage image;
    if (!read_screen_png(bytes.data(), bytes.size(), &image))
        fuzz_fault("a PNG that does not decode");
    fs::remove(png);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    std::array<std::string, 1> text;
    if (!take_texts(input, text)) return 0;
    const fs::path font = scratch_directory() / "in.vtb";
    const fs::path png = scratch_directory() / "out.png";
    write_file_bytes(font, input);
    fs::remove(png);

    const int info = run_quietly(vtfont_run, {"vtfont", "info", "--json", font});
    if (info != 0 && info != 1) fuzz_fault("info ended with a status other than 0 or 1");
    // A text that starts with '-' would read as an option.
    if (!text[0].starts_with("-"))
        check_picture_run({"vtfont", "render", font, text[0], png}, png, true);
    check_picture_run({"vtfont", "chart", font, png, "--scale", "1"}, png, false);

    // chart and render draw a font of another format from its own glyphs.
    if (!format_of(input, "in.font")) return 0;
    const fs::path other = scratch_directory() / "in.font";
    write_file_bytes(other, input);
    if (!text[0].starts_with("-"))
        check_picture_run({"vtfont", "render", other, text[0], png}, png, true);
    check_picture_run({"vtfont", "chart", other, png, "--scale", "1"}, png, false);
    return 0;
}

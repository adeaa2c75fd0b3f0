// Fuzz target: the vtfont subcommands that read a font, in-process. The
// input is the text to render, ended by a NUL byte, then the font file,
// given as a VTB font and, where the table of formats takes its bytes for
// another format, under a name without an ending as that format. The chart
// shows the cells of the text's bytes (the glyphs render draws), or with an
// empty text every cell: the input chooses the cells, and most runs encode
// a few of them instead of the whole font.
// Every run must end with status 0, 1, or for render, whose text is part of
// the command line, 2; a run that succeeded leaves a PNG that decodes, and a
// failed one leaves nothing.

#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "formats/png_library.h"
#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"
#include "vtfont/vtfont_run.h"

namespace fs = std::filesystem;

namespace {

// Holds a setjmp: plain values and references only.
bool read_rows(png_structp png, png_infop info, PngSource& source, std::vector<uint8_t>& row) {
    if (setjmp(libpng_jump_buffer(png))) return false;
    const PngCalls& calls = libpng();
    libpng_read_from(png, source);
    calls.read_info(png, info);
    const int passes = calls.set_interlace_handling(png);
    calls.read_update_info(png, info);
    row.resize(calls.get_rowbytes(png, info));
    const png_uint_32 height = calls.get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) calls.read_row(png, row.data(), nullptr);
    calls.read_end(png, nullptr);
    return true;
}

// Whether bytes are a PNG that libpng reads to its end: each row is
// decoded into the same room, as the whole picture is not looked at.
bool png_decodes(const std::vector<uint8_t>& bytes) {
    PngSource source{bytes, 0};
    std::vector<uint8_t> row;
    PngFailure failure;
    png_structp png = libpng().create_read_struct(PNG_LIBPNG_VER_STRING, &failure,
                                                  libpng_error_kept, libpng_warning_dropped);
    png_infop info = png ? libpng().create_info_struct(png) : nullptr;
    const bool read = info && read_rows(png, info, source, row);
    libpng().destroy_read_struct(&png, &info, nullptr);
    return read;
}

void check_picture_run(const std::vector<std::string>& arguments, const fs::path& png,
                       bool command_line_may_be_wrong) {
    const int status = run_quietly(vtfont_run, arguments);
    if (status != 0 && status != 1 && !(status == 2 && command_line_may_be_wrong))
        fuzz_fault("an unexpected status");
    if (status != 0) {
        if (fs::exists(png)) fuzz_fault("a failed run left its output");
        return;
    }
    if (!png_decodes(read_file_bytes(png))) fuzz_fault("a PNG that does not decode");
    fs::remove(png);
}

// chart at scale 1 of the font, its cells those of the text's bytes.
std::vector<std::string> chart_arguments(const fs::path& font, const fs::path& png,
                                         const std::string& text) {
    std::vector<std::string> arguments = {"vtfont", "chart", font, png, "--scale", "1"};
    if (text.empty()) return arguments;
    std::string range;
    for (const char c : text) {
        char code[8];
        std::snprintf(code, sizeof code, ",0x%02X", static_cast<unsigned char>(c));
        range += code;
    }
    arguments.push_back("--range");
    arguments.push_back(range.substr(1));
    return arguments;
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
    check_picture_run(chart_arguments(font, png, text[0]), png, false);

    // chart and render draw a font of another format from its own glyphs.
    if (!format_of(input, "in.font")) return 0;
    const fs::path other = scratch_directory() / "in.font";
    write_file_bytes(other, input);
    if (!text[0].starts_with("-"))
        check_picture_run({"vtfont", "render", other, text[0], png}, png, true);
    check_picture_run(chart_arguments(other, png, text[0]), png, false);
    return 0;
}

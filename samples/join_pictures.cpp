// join_pictures OUT.png IN.png...: the pictures side by side in one PNG,
// for the sample run's comparison of vtfont scale's methods.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "formats/format_error.h"
#include "runtime/output_file.h"
#include "samples/picture_row.h"

namespace {

// Needs no clean-up of its own: an output file not yet committed is removed at exit. Status 1 is
// for failures, 2 for a wrong command line.
[[noreturn]] void fail(const char* file, const char* reason) {
    std::fprintf(stderr, "join_pictures: %s: %s\n", file, reason);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    // Three counts the program, the output and at least one input.
    if (argc < 3) {
        std::fputs("usage: join_pictures OUT.png IN.png...\n", stderr);
        return 2;
    }
    std::vector<RgbaImage> pictures;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) fail(argv[i], std::strerror(errno));
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        try {
            pictures.push_back(read_png(bytes));
        } catch (const FormatError& error) {
            fail(argv[i], error.what());
        }
    }
    try {
        const PaletteImage row = picture_row(pictures, 16);
        // Created only after all inputs are read and joined, so a bad picture fails before the
        // output is touched. The name is used as given, without output_name_for.
        if (!output_create(argv[1])) fail(argv[1], std::strerror(errno));
        // A failed write is not seen here; the sink remembers it and output_commit below reports
        // it.
        write_palette_png(output_sink(), row, {});
    } catch (const FormatError& error) {
        fail(argv[1], error.what());
    }
    if (!output_commit()) fail(argv[1], std::strerror(errno));
    return 0;
}

/*
 * Compiles and runs C or C++ sources in a temporary directory, and separately draws text straight
 * from a font's glyphs. A test can compare the program's output with that drawing, which owes
 * nothing to the generated source.
 */
#include "testing/c_program.h"

#include <filesystem>

#include "testing/run_program.h"
#include "testing/temp_files.h"

namespace fs = std::filesystem;

// Both compilers must exist because run_c_program starts g++ by its own fixed path. Check for an
// empty result before a C99 run, whose first argument it becomes.
std::string c_compiler() {
    return fs::exists("/usr/bin/gcc") && fs::exists("/usr/bin/g++") ? "/usr/bin/gcc" : "";
}

CProgramRun run_c_program(const std::vector<std::pair<std::string, std::string>>& files,
                          CLanguage language) {
    const fs::path directory = make_temp_directory("vtfont-c");
    for (const auto& [name, text] : files)
        write_file_bytes(directory / name, std::vector<uint8_t>(text.begin(), text.end()));
    CProgramRun run;
    ProgramLaunch launch;
    if (language == CLanguage::c99)
        launch.arguments = {c_compiler(), "-std=c99"};
    else
        launch.arguments = {"/usr/bin/g++", "-std=c++11", "-x", "c++"};
    // Only main.c is named here, so the other files take part only through its includes. With
    // -Werror a mere warning makes the exit status nonzero, and so the run not compiled.
    launch.arguments.insert(launch.arguments.end(), {"-Wall", "-Wextra", "-pedantic", "-Werror",
                                                     "-o", "program", "main.c"});
    launch.directory = directory.string();
    const ProgramRun compile = run_program(launch);
    run.compiler_messages = compile.standard_error;
    run.compiled = compile.exit_status == 0;
    // After a failed compilation the output stays empty and compiler_messages tells why.
    if (run.compiled) {
        launch.arguments = {(directory / "program").string()};
        run.output = run_program(launch).standard_output;
    }
    fs::remove_all(directory);
    return run;
}

std::string drawn_text(const BitmapFont& font, const std::vector<int32_t>& characters, int width,
                       int height, int pen_x, int baseline_row) {
    std::vector<std::string> canvas(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
    for (const int32_t character : characters)
        for (const BitmapGlyph& glyph : font.glyphs) {
            if (glyph.character != character) continue;
            // The baseline row lies just below a glyph whose bottom is 0: with height 2 and
            // baseline row 10, the glyph covers rows 8 and 9.
            const int top_row = baseline_row - (glyph.bottom + glyph.height);
            for (int row = 0; row < glyph.height; ++row)
                for (int column = 0; column < glyph.width; ++column) {
                    const int x = pen_x + glyph.left + column, y = top_row + row;
                    // The bounds are tested before the casts below, which would turn a negative
                    // position into a huge index.
                    if (glyph_pixel(glyph, column, row) && x >= 0 && x < width && y >= 0 &&
                        y < height)
                        canvas[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
                }
            // The pen moves by the full advance even when ink was cut. The first glyph with the
            // character wins, and a character without one leaves the pen where it is.
            pen_x += glyph.advance;
            break;
        }
    std::string text;
    for (const std::string& row : canvas) text += row + '\n';
    return text;
}

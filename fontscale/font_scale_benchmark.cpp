// The speed of vtfont's scaling, and the figures of its report on fonts
// Debian installs, beside vtzoom's step tables (nearest) and bdfresize on the
// same BDF files:
//
//     cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVTFONT_BENCHMARKS=ON
//     cmake --build build-bench --target font_scale_benchmark
//     build-bench/fontscale/font_scale_benchmark
//
// Each figure run is one iteration; its counters are the report's figures
// (uneven stem shares in per cent, glyphs changed, glyphs off their rows).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "fontscale/font_scale.h"
#include "formats/format_table.h"

namespace {

const char* const fonts_75dpi = "/usr/share/fonts/X11/75dpi/";
const char* const fonts_misc = "/usr/share/fonts/X11/misc/";
const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "font-scale-bench";

std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

BitmapFont read_whole_font(const std::filesystem::path& path) {
    return read_font(file_bytes(path), path.string(), nullptr, {});
}

std::string shell_word(const std::filesystem::path& path) {
    std::string word(1, '\'');
    word += path.string();
    word += '\'';
    return word;
}

// The font as a BDF file for bdfresize, made once.
std::filesystem::path bdf_of(const std::string& pcf) {
    std::filesystem::create_directories(scratch);
    const std::filesystem::path bdf =
        scratch / (std::filesystem::path(pcf).stem().stem().string() + ".bdf");
    if (!std::filesystem::exists(bdf) &&
        std::system(("gzip -dc " + shell_word(std::filesystem::path(pcf)) + " | pcf2bdf > " +
                     shell_word(bdf))
                        .c_str()) != 0)
        std::abort();
    return bdf;
}

std::filesystem::path bdfresize(const std::filesystem::path& bdf, const Ratio& ratio) {
    const std::filesystem::path out = scratch / ("resized-" + bdf.filename().string());
    const std::string command = "bdfresize -f " + std::to_string(ratio.p) + "/" +
                                std::to_string(ratio.q) + " " + shell_word(bdf) + " > " +
                                shell_word(out);
    if (std::system(command.c_str()) != 0) std::abort();
    return out;
}

// bdfresize's glyphs measured as area's are, each output pixel standing for
// the source pixel under its centre.
ScaleReport bdfresize_report(const BitmapFont& source, const BitmapFont& resized,
                             const ScaleFactor& factor) {
    ScaleReport report;
    std::map<std::pair<int32_t, int32_t>, const BitmapGlyph*> by_key;
    for (const BitmapGlyph& out : resized.glyphs) by_key[{out.character, out.code}] = &out;
    for (const BitmapGlyph& glyph : source.glyphs)
        if (const auto found = by_key.find({glyph.character, glyph.code}); found != by_key.end()) {
            const InkGrid grid = grid_of_glyph(*found->second);
            const InkGrid source_grid = grid_of_glyph(glyph);
            report_glyph(report, source_grid,
                         {grid, centre_sources(grid.left, grid.width, factor.x),
                          centre_sources(grid.bottom, grid.height, factor.y)},
                         factor, {}, {});
            if (!(glyph_shape(source_grid) == glyph_shape(grid))) ++report.shape_changed;
        }
    return report;
}

void set_figures(benchmark::State& state, const ScaleReport& report) {
    state.counters["uneven_w_pct"] = 100 * evenness(report.column_stems).share();
    state.counters["uneven_h_pct"] = 100 * evenness(report.row_stems).share();
    state.counters["shape_changed"] = report.shape_changed;
    state.counters["off_rows"] = report.off_rows;
    state.counters["glyphs"] = report.glyphs;
}

// A font of about 256 glyphs at 150 %, as the default takes it: helvR14's
// ISO 8859-1 variant.
void scale_256_at_150(benchmark::State& state) {
    const BitmapFont font = read_whole_font(std::string(fonts_75dpi) + "helvR14-ISO8859-1.pcf.gz");
    const ScaleFactor factor = *parse_scale_factor("150").factor;
    for (auto _ : state) benchmark::DoNotOptimize(scale_font(font, factor, ScaleMethod::automatic));
}
BENCHMARK(scale_256_at_150)->Unit(benchmark::kMillisecond);

// The same font by bdfresize, a whole run of the program.
void bdfresize_256_at_150(benchmark::State& state) {
    const std::filesystem::path bdf = bdf_of(std::string(fonts_75dpi) + "helvR14-ISO8859-1.pcf.gz");
    for (auto _ : state) bdfresize(bdf, {3, 2});
}
BENCHMARK(bdfresize_256_at_150)->Unit(benchmark::kMillisecond);

// Every glyph of Unifont's .hex at 200 %.
void unifont_at_200(benchmark::State& state) {
    const BitmapFont font = read_whole_font("/usr/share/unifont/unifont.hex");
    const ScaleFactor factor = *parse_scale_factor("200").factor;
    for (auto _ : state) benchmark::DoNotOptimize(scale_font(font, factor, ScaleMethod::automatic));
    state.counters["glyphs"] = static_cast<double>(font.glyphs.size());
}
BENCHMARK(unifont_at_200)->Unit(benchmark::kMillisecond)->Iterations(1);

const char* const figure_fonts[] = {"75dpi/helvR14.pcf.gz", "75dpi/courR14.pcf.gz",
                                    "75dpi/timR14.pcf.gz", "misc/ter-u16n_iso-8859-1.pcf.gz"};
const char* const figure_factors[] = {"125", "150", "175", "250"};

void figures(benchmark::State& state, const std::string& font_file, const std::string& factor_text,
             const std::string& method) {
    const std::filesystem::path path = std::filesystem::path("/usr/share/fonts/X11") / font_file;
    const BitmapFont font = read_whole_font(path);
    const ScaleFactor factor = *parse_scale_factor(factor_text).factor;
    for (auto _ : state) {
        if (method == "bdfresize") {
            const BitmapFont resized = read_whole_font(bdfresize(bdf_of(path), factor.x));
            set_figures(state, bdfresize_report(font, resized, factor));
        } else {
            const ScaledFont scaled = scale_font(
                font, factor,
                method == "default" ? ScaleMethod::automatic : *scale_method_named(method));
            set_figures(state, scaled.report);
            state.SetLabel(scale_method_name(scaled.method));
        }
    }
}

const bool figures_registered = [] {
    for (const char* font : figure_fonts)
        for (const char* factor : figure_factors)
            for (const char* method : {"default", "nearest", "bdfresize"})
                benchmark::RegisterBenchmark(
                    (std::string("figures/") + font + "/" + factor + "/" + method).c_str(),
                    [=](benchmark::State& state) { figures(state, font, factor, method); })
                    ->Iterations(1);
    return true;
}();

}  // namespace

// VTB2VTM: turns a proportional VTB font into a fixed-pitch VTM font, every
// glyph centred in the width of the widest. The glyphs are drawn on the
// graphics page, measured and read back from it.

#include "vtb2vtm/vtb2vtm_run.h"

#include <cstdio>
#include <string>

#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "glyph_grid/common_size.h"
#include "glyph_grid/glyph_store.h"
#include "glyph_grid/lost_codes.h"
#include "graphics/gfx.h"
#include "runtime/banner.h"
#include "runtime/exit.h"
#include "runtime/output_file.h"
#include "runtime/tool_failures.h"
#include "runtime/tool_help.h"
#include "runtime/tool_reset.h"
#include "runtime/tool_start.h"
#include "vtb2vtm/converter_state.h"
#include "vtb2vtm/grid_passes.h"

namespace {

// Loads the font and takes its common width and height. Every glyph must fit
// the 63 x 47 interior of a grid cell, and so the room its bitmap has.
void load_font(const char* font_name) {
    if (font_open_file(font_name) == 0) exit_font_refused(font_name);
    converter.full_set = font_full_set();
    const CommonSize size = current_font_common_size();
    converter.max_width = size.width;
    converter.max_height = size.height;
    if (common_size_empty(size)) {
        explain_failure("%s: every glyph is empty (widest %d, tallest %d pixels)", font_name,
                        converter.max_width, converter.max_height);
        exit_with_message("Font file %s has no glyphs to convert.", font_name);
    }
    if (common_size_too_large(size)) {
        explain_failure("%s: its glyphs reach %d x %d pixels, more than the %d x %d of a cell",
                        font_name, converter.max_width, converter.max_height,
                        largest_converted_width, largest_converted_height);
        exit_with_message("Font file %s has glyphs too large to convert.", font_name);
    }
    converter.row_bytes = static_cast<int16_t>((converter.max_width + 7) / 8);
}

// Mode 18 on a page widened to 704 columns and shown from column 64, so that
// the extraction windows of the first cell column have room on their left.
void convert_on_screen() {
    gfx_wait_ticks(18);
    converter.saved_mode = gfx_query_mode();
    gfx_enter_mode(18);
    gfx_widen_page(704, 480);
    gfx_scroll_view(64, 0);
    for (const GlyphBlockRange& block : font_file_blocks(converter.full_set)) {
        grid_measure_pass(block.first, block.last);
        centred_extract_pass(block.first, block.last);
    }
    gfx_enter_mode(converter.saved_mode);
    gfx_restore_console();
}

// Every glyph takes the common width; the space keeps its extracted bitmap
// and is one row high, and code 127, never drawn, is stored blank.
void fix_up_special_codes() {
    for (const GlyphBlockRange& block : font_file_blocks(converter.full_set))
        for (int16_t c = block.first; c <= block.last; ++c)
            glyph_store.glyphs[static_cast<uint8_t>(c)].width = converter.max_width;
    glyph_store.glyphs[32].height = 1;
    glyph_store.glyphs[127].height = 1;
    glyph_store.glyphs[127].bytes = 0;
}

void write_font(const ByteSink& sink) {
    const FontHeader header =
        font_header(static_cast<uint8_t>(converter.row_bytes),
                    static_cast<uint8_t>(converter.max_height), converter.full_set);
    font_write_glyph_store(sink, header, glyph_store);
}

constexpr ToolHelp help = {
    "VTB2VTM  Version 1.0",
    "Command syntax is:  VTB2VTM <vtb_file> <vtm_file>",
    "Converts a proportional VTB font into a fixed-pitch VTM font: every glyph\n"
    "centred in the width of the widest, on the font's common height.\n"
    "  <vtb_file>  the font to convert\n"
    "  <vtm_file>  the font to write; its file name is upper-cased\n"
    "Environment: VTFONT_SNAPSHOTS=DIR keeps a PNG of every screen in DIR;\n"
    "VTFONT_DISPLAY=window shows the run in a window; VTFONT_ADAPTER picks the\n"
    "display adapter (vga, vga-mono, mcga, ega, none).\n"
    "Exit status 0 when the font is written, 1 otherwise.\n",
};

// The whole run, from the banner to the success line.
int convert(int argc, char** argv) {
    if (answered_help_or_version(argc, argv, help)) return 0;
    tool_start_from_environment("vtb2vtm");
    print_banner(help.version_line);
    if (argc < 3) exit_with_message("%s", help.syntax);
    if (gfx_probe_mode(18, 0) == 0) exit_without_vga();
    load_font(argv[1]);

    const std::string output_name = output_name_for(argv[2]);
    if (!output_create(output_name.c_str()))
        exit_output_failed("Error creating fixed pitch font file %s.", output_name);
    convert_on_screen();
    fix_up_special_codes();
    write_font(output_sink());
    if (!output_commit())
        exit_output_failed("Error writing fixed pitch font file %s.", output_name);
    std::printf("Created fixed pitch font file %s.\n", output_name.c_str());
    warn_of_lost_codes();
    return 0;
}

}  // namespace

int vtb2vtm_run(int argc, char** argv) { return tool_exit_status(convert, argc, argv); }

void vtb2vtm_reset() {
    reset_shared_libraries();
    glyph_store_clear(glyph_store);
    converter = ConverterState{};
}

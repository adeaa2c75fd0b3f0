// VTZOOM: scales every glyph of a VTB font by a percentage, adds blank
// columns to every width, and writes the result as a new VTB font. The
// glyphs are drawn on the graphics page, scaled there cell by cell, then
// measured and read back.

#include "scaler/vtzoom_run.h"

#include <cstdio>
#include <cstring>

#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "graphics/gfx.h"
#include "runtime/banner.h"
#include "runtime/exit.h"
#include "runtime/file_name.h"
#include "runtime/number.h"
#include "runtime/output_file.h"
#include "runtime/tool_reset.h"
#include "runtime/tool_start.h"
#include "scaler/measure_extract.h"
#include "scaler/render_scale.h"
#include "scaler/zoom_buffers.h"
#include "scaler/zoom_state.h"

namespace {

[[noreturn]] void refuse_font(char* font_name) {
    upper_case_file_name(font_name);
    exit_with_message("Error opening font file %s.", font_name);
}

// Factor and kerning; a kerning outside 1..64 would give glyphs no width,
// or rows that don't fit a record.
void read_numbers(int argc, char** argv) {
    zoom.scale_factor = decimal_value(argv[3]);
    if (zoom.scale_factor <= 0) exit_with_message("Scaling factor must be greater than zero.");
    zoom.kerning = argc > 4 ? decimal_value(argv[4]) : int16_t{1};
    if (zoom.kerning < 1 || zoom.kerning > 64)
        exit_with_message("Kerning must be between 1 and 64.");
}

void zoom_on_screen() {
    gfx_wait_ticks(18);
    zoom.saved_mode = gfx_query_mode();
    gfx_enter_mode(18);
    register_zoom_buffers();
    for (const GlyphBlockRange& block : font_file_blocks(zoom.full_set)) {
        render_scale_pass(block.first, block.last);
        measure_extract_pass(block.first, block.last);
    }
    gfx_enter_mode(zoom.saved_mode);
    gfx_restore_console();
}

// The space is half as wide as the underscore and one row high, keeping its
// extracted bitmap; code 127, never drawn, is stored blank.
void fix_up_special_codes() {
    glyph_table[32].width = static_cast<int16_t>(static_cast<uint16_t>(glyph_table[95].width) >> 1);
    glyph_table[32].height = 1;
    glyph_table[127].width = 1;
    glyph_table[127].height = 1;
    std::memset(glyph_table[127].bitmap, 0, sizeof glyph_table[127].bitmap);
}

// Every glyph at its own width, in slots of the widest and tallest.
void write_font(const ByteSink& sink) {
    zoom.row_bytes = static_cast<int16_t>((zoom.max_width + 7) / 8);
    const FontHeader header = font_header(static_cast<uint8_t>(zoom.row_bytes),
                                          static_cast<uint8_t>(zoom.max_height), zoom.full_set);
    font_write_glyph_table(sink, header, glyph_table);
}

// On standard error, so that standard output keeps the tool's own lines.
void warn_of_clipping() {
    if (zoom.clipped_glyphs == 1)
        std::fprintf(stderr,
                     "Warning: 1 glyph was clipped to the 64 x 48 cell; try a smaller factor.\n");
    else if (zoom.clipped_glyphs > 1)
        std::fprintf(stderr,
                     "Warning: %d glyphs were clipped to the 64 x 48 cell; try a smaller factor.\n",
                     zoom.clipped_glyphs);
}

// The whole run, from the banner to the success line.
int zoom_font(int argc, char** argv) {
    tool_start_from_environment();
    print_banner("VTZOOM  Version 1.0");
    if (argc < 4)
        exit_with_message(
            "Command syntax is:  VTZOOM <vtb_infile> <vtb_outfile> <factor> [<kerning>]");
    if (gfx_probe_mode(18, 0) == 0) exit_with_message("This program requires VGA.");
    char* font_name = argv[1];
    char* output_name = argv[2];
    if (font_open_file(font_name) == 0) refuse_font(font_name);
    read_numbers(argc, argv);
    zoom.full_set = font_full_set();

    upper_case_file_name(output_name);
    if (!output_create(output_name)) exit_with_message("Error creating font file %s.", output_name);
    if (!allocate_zoom_buffers()) exit_with_message("Error allocating memory for virtual buffers.");
    zoom_on_screen();
    fix_up_special_codes();
    write_font(output_sink());
    if (!output_commit()) exit_with_message("Error writing font file %s.", output_name);
    std::printf("Created scaled font file %s.\n", output_name);
    warn_of_clipping();
    return 0;
}

}  // namespace

int vtzoom_run(int argc, char** argv) { return tool_exit_status(zoom_font, argc, argv); }

void vtzoom_reset() {
    free_zoom_buffers();
    reset_shared_libraries();
    glyph_table = GlyphTable{};
    zoom = ZoomState{};
}

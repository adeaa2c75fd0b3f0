// VTZOOM: scales every glyph of a VTB font by a percentage, adds blank
// columns to every width, and writes the result as a new VTB font. The
// glyphs are drawn on the graphics page, scaled there cell by cell, then
// measured and read back.

#include "vtzoom/vtzoom_run.h"

#include <cstdio>
#include <string>

#include "base/number.h"
#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "glyph_grid/glyph_store.h"
#include "glyph_grid/lost_codes.h"
#include "glyph_grid/tool_geometry.h"
#include "graphics/gfx.h"
#include "runtime/banner.h"
#include "runtime/exit.h"
#include "runtime/output_file.h"
#include "runtime/tool_failures.h"
#include "runtime/tool_help.h"
#include "runtime/tool_reset.h"
#include "runtime/tool_start.h"
#include "vtzoom/measure_extract.h"
#include "vtzoom/render_scale.h"
#include "vtzoom/zoom_buffers.h"
#include "vtzoom/zoom_state.h"

namespace {

// One of the two numbers, named what; the reason for refusing it is given
// by the caller when the value is out of its range.
int16_t read_number(const char* what, const char* text) {
    const DecimalText read = read_decimal(text);
    if (!read.digits) {
        explain_failure("%s '%s' is not a whole number", what, text);
    } else if (read.trailing) {
        warn("%s '%s' has trailing characters (read as %d)", what, text, read.value);
    }
    return read.value;
}

// Factor and kerning; a kerning outside 1..64 would give glyphs no width,
// or rows that don't fit a record.
void read_numbers(int argc, char** argv) {
    zoom.scale_factor = read_number("factor", argv[3]);
    if (zoom.scale_factor <= 0) {
        if (read_decimal(argv[3]).digits)
            explain_failure("factor %d is not greater than zero", zoom.scale_factor);
        exit_with_message("Scaling factor must be greater than zero.");
    }
    zoom.kerning = argc > 4 ? read_number("kerning", argv[4]) : int16_t{1};
    if (zoom.kerning < 1 || zoom.kerning > 64) {
        if (read_decimal(argv[4]).digits)
            explain_failure("kerning %d is not between 1 and 64", zoom.kerning);
        exit_with_message("Kerning must be between 1 and 64.");
    }
}

// Why the buffers for the factor's cell size can't be had.
[[noreturn]] void refuse_buffers(const char* factor_text) {
    const uint32_t bytes = scaled_cell_bytes({zoom.scaled_width, zoom.scaled_height});
    if (read_decimal(factor_text).saturated)
        explain_failure("factor '%s' is far too large: use %d to %d", factor_text, smallest_factor,
                        largest_factor);
    else if (bytes == 0)
        explain_failure("factor %d makes every glyph %d x %d pixels: use %d to %d",
                        zoom.scale_factor, zoom.scaled_width, zoom.scaled_height, smallest_factor,
                        largest_factor);
    else if (bytes > largest_zoom_buffer)
        explain_failure(
            "factor %d makes a glyph cell %d x %d pixels, more than a buffer holds: "
            "use %d to %d",
            zoom.scale_factor, zoom.scaled_width, zoom.scaled_height, smallest_factor,
            largest_factor);
    else
        explain_failure("not enough memory for a %d x %d glyph cell", zoom.scaled_width,
                        zoom.scaled_height);
    exit_with_message("Error allocating memory for virtual buffers.");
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
    StoredGlyph& space = glyph_store.glyphs[32];
    space.width = static_cast<int16_t>(static_cast<uint16_t>(glyph_store.glyphs[95].width) >> 1);
    space.height = 1;
    glyph_store.glyphs[127] = {.width = 1, .height = 1};
}

// Every glyph at its own width, in slots of the widest and tallest.
void write_font(const ByteSink& sink) {
    zoom.row_bytes = static_cast<int16_t>((zoom.max_width + 7) / 8);
    const FontHeader header = font_header(static_cast<uint8_t>(zoom.row_bytes),
                                          static_cast<uint8_t>(zoom.max_height), zoom.full_set);
    font_write_glyph_store(sink, header, glyph_store);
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

constexpr ToolHelp help = {
    "VTZOOM  Version 1.0",
    "Command syntax is:  VTZOOM <vtb_infile> <vtb_outfile> <factor> [<kerning>]",
    "Scales every glyph of a proportional VTB font and writes a new VTB font.\n"
    "  <vtb_infile>   the font to scale\n"
    "  <vtb_outfile>  the font to write; its file name is upper-cased\n"
    "  <factor>       per cent: 100 keeps the size, 50 halves, 200 doubles\n"
    "                 (3 to 1848)\n"
    "  <kerning>      added to each glyph's rightmost ink column to give its\n"
    "                 width (1 to 64, default 1)\n"
    "Environment: VTFONT_SNAPSHOTS=DIR keeps a PNG of every screen in DIR;\n"
    "VTFONT_DISPLAY=window shows the run in a window (a key goes on from\n"
    "\"Press any key...\"); VTFONT_ADAPTER picks the display adapter (vga,\n"
    "vga-mono, mcga, ega, none).\n"
    "Exit status 0 when the font is written, 1 otherwise.\n",
};

// The whole run, from the banner to the success line.
int zoom_font(int argc, char** argv) {
    if (answered_help_or_version(argc, argv, help)) return 0;
    tool_start_from_environment("vtzoom");
    print_banner(help.version_line);
    if (argc < 4) exit_with_message("%s", help.syntax);
    if (argc > 5) {
        explain_failure("%d arguments, where at most 4 are taken (the first too many: '%s')",
                        argc - 1, argv[5]);
        exit_with_message("%s", help.syntax);
    }
    if (gfx_probe_mode(18, 0) == 0) exit_without_vga();
    const char* font_name = argv[1];
    if (font_open_file(font_name) == 0) exit_font_refused(font_name);
    read_numbers(argc, argv);
    zoom.full_set = font_full_set();

    const std::string output_name = output_name_for(argv[2]);
    if (!output_create(output_name.c_str()))
        exit_output_failed("Error creating font file %s.", output_name);
    if (!allocate_zoom_buffers()) refuse_buffers(argv[3]);
    zoom_on_screen();
    fix_up_special_codes();
    write_font(output_sink());
    if (!output_commit()) exit_output_failed("Error writing font file %s.", output_name);
    std::printf("Created scaled font file %s.\n", output_name.c_str());
    warn_of_clipping();
    warn_of_lost_codes();
    return 0;
}

}  // namespace

int vtzoom_run(int argc, char** argv) { return tool_exit_status(zoom_font, argc, argv); }

void vtzoom_reset() {
    free_zoom_buffers();
    reset_shared_libraries();
    glyph_store_clear(glyph_store);
    zoom = ZoomState{};
}

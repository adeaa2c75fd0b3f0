// VTZOOM: scales every glyph of a VTB font by a percentage, adds blank
// columns to every width, and writes the result as a new VTB font. The
// glyphs are drawn on the graphics page, scaled there cell by cell, then
// measured and read back.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "buffer_table.h"
#include "font.h"
#include "gfx.h"
#include "glyph_blocks.h"
#include "machine.h"
#include "measure_extract.h"
#include "render_scale.h"
#include "runtime_banner.h"
#include "runtime_exit.h"
#include "runtime_number.h"
#include "runtime_output.h"
#include "runtime_path.h"
#include "scaled_writer.h"
#include "tool_reset.h"
#include "vbuf.h"
#include "vtzoom_run.h"
#include "zoom_state.h"

namespace {

// The run-time's allocation of large zero-filled blocks, which has none for
// 0 bytes or for more than 1,048,560.
uint8_t* allocate_zeroed(uint32_t bytes) {
    constexpr uint32_t largest_block = 1048560;
    if (bytes == 0 || bytes > largest_block) return nullptr;
    return static_cast<uint8_t*>(std::calloc(bytes, 1));
}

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

// The size of a 64 x 48 cell after scaling; the products are taken wide, so
// a large factor can't wrap round to a small size.
void allocate_buffers() {
    zoom.scaled_width = static_cast<int16_t>(int32_t{zoom.scale_factor} * 16 / 25);
    zoom.scaled_height = static_cast<int16_t>(int32_t{zoom.scale_factor} * 12 / 25);
    zoom.scaled_buffer =
        allocate_zeroed(static_cast<uint32_t>(int32_t{zoom.scaled_width} * zoom.scaled_height));
    if (zoom.scaled_buffer) zoom.cell_buffer = allocate_zeroed(64 * 48);
    if (!zoom.scaled_buffer || !zoom.cell_buffer)
        exit_with_message("Error allocating memory for virtual buffers.");
}

void zoom_on_screen() {
    gfx_wait_ticks(18);
    zoom.saved_mode = gfx_query_mode();
    gfx_enter_mode(18);
    vbuf_setup();
    zoom.scaled_handle = vbuf_register(zoom.scaled_buffer, zoom.scaled_width, zoom.scaled_height);
    zoom.cell_handle = vbuf_register(zoom.cell_buffer, 64, 48);
    for (const GlyphBlockRange& block : glyph_blocks(zoom.full_set)) {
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

void write_font(const ByteSink& sink) {
    zoom.row_bytes = static_cast<int16_t>((zoom.max_width + 7) / 8);
    sink_write_byte(sink, static_cast<uint8_t>((zoom.row_bytes & 0xFF) | zoom.full_set));
    sink_write_byte(sink, static_cast<uint8_t>(zoom.max_height & 0xFF));
    zoom.slot_bytes = static_cast<int16_t>(zoom.row_bytes * zoom.max_height);
    for (const GlyphBlockRange& block : glyph_blocks(zoom.full_set))
        write_scaled_block(sink, block.first, block.last, zoom.slot_bytes);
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
    pc_start_from_environment();
    print_banner("VTZOOM  Version 1.0");
    if (argc < 4)
        exit_with_message(
            "Command syntax is:  VTZOOM <vtb_infile> <vtb_outfile> <factor> [<kerning>]");
    if (gfx_probe_mode(18, 0) == 0) exit_with_message("This program requires VGA.");
    char* font_name = argv[1];
    char* output_name = argv[2];
    if (font_open_file(font_name) == 0) refuse_font(font_name);
    read_numbers(argc, argv);
    if (!read_full_set(font_name, &zoom.full_set)) refuse_font(font_name);

    upper_case_file_name(output_name);
    if (!output_create(output_name)) exit_with_message("Error creating font file %s.", output_name);
    allocate_buffers();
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
    std::free(zoom.scaled_buffer);
    std::free(zoom.cell_buffer);
    vbuf_reset_table();
    reset_shared_libraries();
    glyph_table = GlyphTable{};
    zoom = ZoomState{};
}

/*
 * Writes one block of glyph_table to the sink in three passes over the same codes, so that widths,
 * heights and bitmaps each lie together in code order.
 */
#include "scaled_writer.h"

#include "zoom_state.h"

void write_scaled_block(const ByteSink& sink, int16_t first, int16_t last, int16_t size) {
    for (int16_t c = first; c <= last; ++c)
        sink_write_byte(sink, static_cast<uint8_t>(glyph_table[c].width & 0xFF));
    for (int16_t c = first; c <= last; ++c)
        sink_write_byte(sink, static_cast<uint8_t>(glyph_table[c].height & 0xFF));
    for (int16_t c = first; c <= last; ++c)
        sink_write_block(sink, glyph_table[c].bitmap, static_cast<size_t>(size));
}

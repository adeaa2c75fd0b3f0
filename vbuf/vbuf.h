#pragma once
// Virtual buffers: off-screen images of one byte per pixel that can take the
// Page's place as the drawing target, copies between them and the Page, and
// resampling of an image to a new size.

#include <cstdint>

// The table of buffers and the drawing target.
int16_t vbuf_setup();
int16_t vbuf_register(uint8_t* address, int16_t width, int16_t height);
int16_t vbuf_select(int16_t handle);
int16_t vbuf_release();

// Copies between a Page rectangle and the selected buffer; (newx, newy) is
// where the rectangle's bottom-left pixel lands. Parts of a rectangle that
// lie outside the Page or the buffer are not copied.
int16_t vbuf_from_page(int16_t minx, int16_t maxx, int16_t miny, int16_t maxy, int16_t newx,
                       int16_t newy);
int16_t vbuf_to_page(int16_t minx, int16_t maxx, int16_t miny, int16_t maxy, int16_t newx,
                     int16_t newy);

// Resamples the sw x sh image at source into the dw x dh image at
// destination, every destination pixel a copy of one source pixel. Writes
// exactly dw x dh bytes; sizes below 1 write nothing.
int16_t vbuf_rescale(const uint8_t* source, uint8_t* destination, int16_t sw, int16_t sh,
                     int16_t dw, int16_t dh);

// The same mapping, written only inside the destination rectangle
// left..right, top..bottom (inclusive, within dw x dh): every byte there
// equals what vbuf_rescale writes, the rest of destination is untouched. Its
// cost follows the rectangle, not the destination's size.
int16_t vbuf_rescale_window(const uint8_t* source, uint8_t* destination, int16_t sw, int16_t sh,
                            int16_t dw, int16_t dh, int16_t left, int16_t right, int16_t top,
                            int16_t bottom);

// The source index that vbuf_rescale copies to position index of an axis
// scaled from source_size (at most 256) to scaled_size pixels.
int vbuf_source_index(int16_t source_size, int16_t scaled_size, int16_t index);

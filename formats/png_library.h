#pragma once
// libpng, loaded when a PNG is first read or written instead of being
// linked: a run on the other formats loads none of it, nor zlib through it.

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/byte_sink.h"

// The calls of libpng's full interface made here, each named as libpng
// names it without its png_ prefix.
struct PngCalls {
    decltype(&png_create_read_struct) create_read_struct = nullptr;      // a reading
    decltype(&png_destroy_read_struct) destroy_read_struct = nullptr;    // ... and its end
    decltype(&png_create_write_struct) create_write_struct = nullptr;    // a writing
    decltype(&png_destroy_write_struct) destroy_write_struct = nullptr;  // ... and its end
    decltype(&png_create_info_struct) create_info_struct = nullptr;      // the header of either
    decltype(&png_set_longjmp_fn) set_longjmp_fn = nullptr;      // where an error jumps back to
    decltype(&png_error) error = nullptr;                        // an error of our own raised
    decltype(&png_get_error_ptr) get_error_ptr = nullptr;        // the error handler's record
    decltype(&png_get_io_ptr) get_io_ptr = nullptr;              // the read or write callback's
    decltype(&png_set_read_fn) set_read_fn = nullptr;            // reading from memory
    decltype(&png_set_write_fn) set_write_fn = nullptr;          // writing to a sink
    decltype(&png_set_user_limits) set_user_limits = nullptr;    // the largest sides read
    decltype(&png_read_info) read_info = nullptr;                // the header read
    decltype(&png_get_image_width) get_image_width = nullptr;    // ... its sides
    decltype(&png_get_image_height) get_image_height = nullptr;  // ...
    decltype(&png_set_expand) set_expand = nullptr;      // palettes, low depths and tRNS expanded
    decltype(&png_set_strip_16) set_strip_16 = nullptr;  // 16-bit samples cut to 8
    decltype(&png_set_gray_to_rgb) set_gray_to_rgb = nullptr;  // grey made RGB
    decltype(&png_set_add_alpha) set_add_alpha = nullptr;      // an opaque alpha where none is
    decltype(&png_set_interlace_handling) set_interlace_handling = nullptr;  // Adam7 undone
    decltype(&png_read_update_info) read_update_info = nullptr;              // ... all that applied
    decltype(&png_read_image) read_image = nullptr;                          // the rows read
    decltype(&png_read_row) read_row = nullptr;                              // ... or one row
    decltype(&png_get_rowbytes) get_rowbytes = nullptr;                      // ... its length
    decltype(&png_read_end) read_end = nullptr;        // ... and what follows them
    decltype(&png_get_text) get_text = nullptr;        // the text chunks read
    decltype(&png_set_IHDR) set_IHDR = nullptr;        // the header written
    decltype(&png_set_PLTE) set_PLTE = nullptr;        // the palette
    decltype(&png_set_tRNS) set_tRNS = nullptr;        // ... its alphas
    decltype(&png_set_text) set_text = nullptr;        // the text chunks
    decltype(&png_set_sRGB) set_sRGB = nullptr;        // the colours' space
    decltype(&png_write_info) write_info = nullptr;    // ... all that written
    decltype(&png_set_packing) set_packing = nullptr;  // rows of one byte a pixel packed
    decltype(&png_write_image) write_image = nullptr;  // the rows written
    decltype(&png_write_row) write_row = nullptr;      // ... or one row
    decltype(&png_write_end) write_end = nullptr;      // ... and the end
};

// libpng's calls, the library loaded at the first; throws FormatError when
// it cannot be loaded.
const PngCalls& libpng();

// libpng reports errors by a long jump back to the setjmp of the call that
// started it. A function holding a setjmp keeps only plain values in its own
// frame: everything with a destructor belongs to its callers, so that a jump
// skips no destructor. png.h's png_jmpbuf and png_longjmp name libpng's
// calls themselves: libpng_jump_buffer stands in for the one, a long jump to
// the same buffer for the other.

// The reading or writing's one buffer, made at the first call and the same
// at every later one.
std::jmp_buf& libpng_jump_buffer(png_structp png);

// The record of a reading or writing's errors: libpng's reason for the last.
struct PngFailure {
    char reason[200] = "";
};

// The handlers that create_read_struct and create_write_struct take, with a
// PngFailure as their record: an error keeps its reason there and jumps
// back; a warning is dropped.
[[noreturn]] void libpng_error_kept(png_structp png, png_const_charp message);
void libpng_warning_dropped(png_structp png, png_const_charp message);

// The writing's bytes go to sink, which must outlive it.
void libpng_write_to(png_structp png, const ByteSink& sink);

// The bytes a reading takes, and how far it has come.
struct PngSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// The reading's bytes come from source, which must outlive it; a read past
// their end is an error of the reading.
void libpng_read_from(png_structp png, PngSource& source);

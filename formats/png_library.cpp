/*
 * Fills the table of libpng calls from the loaded library and gives libpng the callbacks that tie
 * its reading, writing and errors to this program's own objects. libpng() hands find_libpng to the
 * loader, and every other call here goes through the table it returns. Each callback finds its
 * object through a pointer registered earlier in the png_struct: the sink, the PngSource or the
 * PngFailure. An error ends in a long jump, so the caller must have done its setjmp on
 * libpng_jump_buffer before the first call that can fail.
 */
#include "formats/png_library.h"

#include <cstdio>
#include <cstring>

#include "formats/loaded_library.h"

namespace {

// The chain stops at the first name not found and leaves the members after it null, so the table
// may be used only when this returns true. A new member of PngCalls needs its line here too.
bool find_libpng(void* library, PngCalls& calls) {
    // A name paired with the wrong member still compiles where the two calls have one signature,
    // as png_read_info and png_read_update_info do.
    return find_symbol(library, "png_create_read_struct", calls.create_read_struct) &&
           find_symbol(library, "png_destroy_read_struct", calls.destroy_read_struct) &&
           find_symbol(library, "png_create_write_struct", calls.create_write_struct) &&
           find_symbol(library, "png_destroy_write_struct", calls.destroy_write_struct) &&
           find_symbol(library, "png_create_info_struct", calls.create_info_struct) &&
           find_symbol(library, "png_set_longjmp_fn", calls.set_longjmp_fn) &&
           find_symbol(library, "png_error", calls.error) &&
           find_symbol(library, "png_get_error_ptr", calls.get_error_ptr) &&
           find_symbol(library, "png_get_io_ptr", calls.get_io_ptr) &&
           find_symbol(library, "png_set_read_fn", calls.set_read_fn) &&
           find_symbol(library, "png_set_write_fn", calls.set_write_fn) &&
           find_symbol(library, "png_set_user_limits", calls.set_user_limits) &&
           find_symbol(library, "png_read_info", calls.read_info) &&
           find_symbol(library, "png_get_image_width", calls.get_image_width) &&
           find_symbol(library, "png_get_image_height", calls.get_image_height) &&
           find_symbol(library, "png_set_expand", calls.set_expand) &&
           find_symbol(library, "png_set_strip_16", calls.set_strip_16) &&
           find_symbol(library, "png_set_gray_to_rgb", calls.set_gray_to_rgb) &&
           find_symbol(library, "png_set_add_alpha", calls.set_add_alpha) &&
           find_symbol(library, "png_set_interlace_handling", calls.set_interlace_handling) &&
           find_symbol(library, "png_read_update_info", calls.read_update_info) &&
           find_symbol(library, "png_read_image", calls.read_image) &&
           find_symbol(library, "png_read_row", calls.read_row) &&
           find_symbol(library, "png_get_rowbytes", calls.get_rowbytes) &&
           find_symbol(library, "png_read_end", calls.read_end) &&
           find_symbol(library, "png_get_text", calls.get_text) &&
           find_symbol(library, "png_set_IHDR", calls.set_IHDR) &&
           find_symbol(library, "png_set_PLTE", calls.set_PLTE) &&
           find_symbol(library, "png_set_tRNS", calls.set_tRNS) &&
           find_symbol(library, "png_set_text", calls.set_text) &&
           find_symbol(library, "png_set_sRGB", calls.set_sRGB) &&
           find_symbol(library, "png_write_info", calls.write_info) &&
           find_symbol(library, "png_set_packing", calls.set_packing) &&
           find_symbol(library, "png_write_image", calls.write_image) &&
           find_symbol(library, "png_write_row", calls.write_row) &&
           find_symbol(library, "png_write_end", calls.write_end);
}

void write_to_sink(png_structp png, png_bytep bytes, size_t count) {
    sink_write_block(*static_cast<const ByteSink*>(libpng().get_io_ptr(png)), bytes, count);
}

// Given a null flush callback, libpng may install its own, which treats the io pointer as a FILE;
// here that pointer is a ByteSink.
void flush_nothing(png_structp) {}

void read_from_memory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<PngSource*>(libpng().get_io_ptr(png));
    // The position grows only by counts that passed this test, so the subtraction cannot wrap:
    // with 10 bytes and 8 taken, a count of 3 is refused. The error call does not return, so the
    // copy below is not reached.
    if (count > source->bytes.size() - source->at)
        libpng().error(png, "the file ends inside the image");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

}  // namespace

const PngCalls& libpng() { return loaded_calls("libpng", "libpng16.so.16", find_libpng); }

std::jmp_buf& libpng_jump_buffer(png_structp png) {
    return *libpng().set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf));
}

void libpng_error_kept(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(libpng().get_error_ptr(png));
    // The text is copied because libpng may have built it in a stack frame that the jump discards.
    // A longer reason is cut to 199 characters and its closing null.
    std::snprintf(failure->reason, sizeof failure->reason, "%s", message);
    std::longjmp(libpng_jump_buffer(png), 1);
}

void libpng_warning_dropped(png_structp, png_const_charp) {}

void libpng_write_to(png_structp png, const ByteSink& sink) {
    // libpng's io pointer is not const, so the cast only carries the address through;
    // write_to_sink makes it const again.
    libpng().set_write_fn(png, const_cast<ByteSink*>(&sink), write_to_sink, flush_nothing);
}

void libpng_read_from(png_structp png, PngSource& source) {
    libpng().set_read_fn(png, &source, read_from_memory);
}

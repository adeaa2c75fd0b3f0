/*
 * Fills the table of zlib's calls by looking each one up by name in the library that loaded_calls
 * opens.
 */
#include "formats/zlib_library.h"

#include "formats/loaded_library.h"

namespace {

// The lookups are chained, so the first symbol not found ends them and makes the result false.
bool find_zlib(void* library, ZlibCalls& calls) {
    return find_symbol(library, "inflateInit2_", calls.inflate_init2) &&
           find_symbol(library, "inflate", calls.inflate_stream) &&
           find_symbol(library, "inflateReset", calls.inflate_reset) &&
           find_symbol(library, "inflateEnd", calls.inflate_end) &&
           find_symbol(library, "deflateInit2_", calls.deflate_init2) &&
           find_symbol(library, "deflateBound", calls.deflate_bound) &&
           find_symbol(library, "deflate", calls.deflate_stream) &&
           find_symbol(library, "deflateEnd", calls.deflate_end);
}

}  // namespace

const ZlibCalls& zlib() { return loaded_calls("zlib", "libz.so.1", find_zlib); }

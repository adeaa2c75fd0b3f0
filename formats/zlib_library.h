#pragma once
// zlib, loaded when a gzip stream is first read or written instead of being
// linked: a run on plain files loads none of it.

#include <zlib.h>

// The calls of zlib's that gzip and gunzip make, each named for the call it
// holds. zlib.h's inflateInit2 and deflateInit2 are macros over the calls
// ending in _, which take the version and structure size the caller was
// built with.
struct ZlibCalls {
    decltype(&inflateInit2_) inflate_init2 = nullptr;  // an unpacking stream begun
    decltype(&inflate) inflate_stream = nullptr;       // ... fed
    decltype(&inflateReset) inflate_reset = nullptr;   // ... begun again for the next member
    decltype(&inflateEnd) inflate_end = nullptr;       // ... and ended
    decltype(&deflateInit2_) deflate_init2 = nullptr;  // a packing stream begun
    decltype(&deflateBound) deflate_bound = nullptr;   // ... the most it can give
    decltype(&deflate) deflate_stream = nullptr;       // ... fed
    decltype(&deflateEnd) deflate_end = nullptr;       // ... and ended
};

// zlib's calls, the library loaded at the first; throws FormatError when it
// cannot be loaded.
const ZlibCalls& zlib();

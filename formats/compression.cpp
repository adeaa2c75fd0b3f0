/*
 * Unpacks gzip and LZW data and packs bytes as gzip. unpacked picks the method from the bytes
 * themselves, sends gzip through zlib and LZW through FreeType, and throws FormatError for the
 * kinds it does not read; nullopt tells the caller that the bytes were not packed. The two
 * functions on names look only at the ending and touch no data.
 */
#include "formats/compression.h"

#include <cstdlib>
#include <string>

#include "formats/format_error.h"
#include "formats/freetype_library.h"
#include "formats/zlib_library.h"

namespace {

// Far beyond any bitmap font (GNU Unifont's .hex is 2 MiB), and small
// enough that a crafted stream cannot exhaust memory.
constexpr size_t largest_unpacked = size_t{256} << 20;

[[noreturn]] void refuse_too_large() {
    throw FormatError("it unpacks to more than 256 MiB, far more than a font holds");
}

[[noreturn]] void refuse_unread(const char* compression, const char* unpacker) {
    throw FormatError(std::string("it is compressed with ") + compression +
                      ", which vtfont does not read: unpack it first (" + unpacker + ")");
}

// FreeType's stream calls on the C library's memory.
void* memory_alloc(FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); }
void memory_free(FT_Memory, void* block) { std::free(block); }
void* memory_realloc(FT_Memory, long, long size, void* block) {
    return std::realloc(block, static_cast<size_t>(size));
}

// FreeType's LZW stream over the bytes, read to its end. A damaged stream
// ends early; what it gave is then refused by the format's reader.
std::vector<uint8_t> unpack_lzw(std::span<const uint8_t> bytes) {
    // The LZW stream allocates its state through these callbacks and frees it through them in
    // close, so memory and source must stay alive until stream.close has run.
    FT_MemoryRec_ memory{nullptr, memory_alloc, memory_free, memory_realloc};
    FT_StreamRec source{};
    source.base = const_cast<unsigned char*>(bytes.data());
    source.size = static_cast<unsigned long>(bytes.size());
    source.memory = &memory;
    FT_StreamRec stream{};
    stream.memory = &memory;
    if (freetype().stream_open_lzw(&stream, &source) != 0)
        throw FormatError("its LZW (.Z) stream is damaged");
    std::vector<uint8_t> out;
    for (;;) {
        if (out.size() >= largest_unpacked) {
            stream.close(&stream);
            refuse_too_large();
        }
        // done is both the write position and the offset asked of the stream, so reads run
        // strictly forward: 0, then 65536 after a full step. The vector is cut back to what
        // arrived, and a read of nothing ends the loop.
        const size_t done = out.size();
        out.resize(done + (size_t{64} << 10));
        const unsigned long got = stream.read(&stream, static_cast<unsigned long>(done),
                                              out.data() + done, out.size() - done);
        out.resize(done + got);
        if (got == 0) break;
    }
    stream.close(&stream);
    return out;
}

}  // namespace

// Endings are matched with their case: .Z counts, .z does not.
Compression compression_of_name(const std::string& name) {
    if (name.ends_with(".gz")) return Compression::gzip;
    if (name.ends_with(".Z")) return Compression::lzw;
    if (name.ends_with(".bz2")) return Compression::bzip2;
    if (name.ends_with(".xz")) return Compression::xz;
    if (name.ends_with(".zst")) return Compression::zstd;
    return Compression::none;
}

// Cuts as many characters as the matched ending has, dot included: font.bdf.Z has 10 and keeps the
// first 8. A name that is only .gz becomes empty.
std::string without_compression_ending(const std::string& name) {
    switch (compression_of_name(name)) {
        case Compression::none: return name;
        case Compression::gzip: return name.substr(0, name.size() - 3);
        case Compression::lzw: return name.substr(0, name.size() - 2);
        case Compression::bzip2:
        case Compression::zstd: return name.substr(0, name.size() - 4);
        case Compression::xz: return name.substr(0, name.size() - 3);
    }
    return name;
}

std::optional<std::vector<uint8_t>> unpacked(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out;
    switch (compression_of(bytes)) {
        case Compression::none: return std::nullopt;
        case Compression::gzip: out = gunzip(bytes); break;
        case Compression::lzw: out = unpack_lzw(bytes); break;
        case Compression::bzip2: refuse_unread("bzip2", "bunzip2");
        case Compression::xz: refuse_unread("xz", "unxz");
        case Compression::zstd: refuse_unread("zstd", "unzstd");
    }
    // Only one layer is taken off. The result is examined again so that a packed file inside is
    // reported as such, not handed on as font data.
    if (compression_of(out) != Compression::none) throw FormatError("it is compressed twice");
    return out;
}

std::vector<uint8_t> gunzip(std::span<const uint8_t> bytes) {
    const ZlibCalls& calls = zlib();
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own;
    // gzip() asks for the same when packing.
    if (calls.inflate_init2(&stream, 16 + MAX_WBITS, ZLIB_VERSION,
                            static_cast<int>(sizeof stream)) != Z_OK)
        throw FormatError("zlib could not start unpacking it");
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::vector<uint8_t> unpacked;
    int result = Z_OK;
    bool too_large = false;
    while (true) {
        if (unpacked.size() >= largest_unpacked) {
            too_large = true;
            break;
        }
        // Each round offers zlib a fresh 64 KiB and then drops what it left unused, so the next
        // round appends right after the bytes produced. next_out is set anew because resize may
        // move the buffer.
        const size_t done = unpacked.size();
        unpacked.resize(done + (size_t{64} << 10));
        stream.next_out = unpacked.data() + done;
        stream.avail_out = static_cast<uInt>(unpacked.size() - done);
        result = calls.inflate_stream(&stream, Z_NO_FLUSH);
        unpacked.resize(unpacked.size() - stream.avail_out);
        // Bytes after a finished member that do not start with 0x1f, such as zero padding, are
        // ignored and the result stays a success.
        if (result == Z_STREAM_END) {
            // Another member may follow, as `cat a.gz b.gz` makes.
            if (stream.avail_in == 0 || *stream.next_in != 0x1f) break;
            // The reset readies zlib for a new header but leaves next_in and avail_in alone, so
            // the next member is read from there and joins the same output.
            if (calls.inflate_reset(&stream) != Z_OK) break;
            continue;
        }
        if (result != Z_OK) break;
        // With output space to spare, zlib stopped for want of input. A full buffer proves nothing
        // yet, since more output may be pending, so the loop goes round again.
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_BUF_ERROR;  // the input ended inside the stream
            break;
        }
    }
    const std::string zlib_reason = stream.msg ? stream.msg : "";
    calls.inflate_end(&stream);
    if (result == Z_STREAM_END) return unpacked;
    if (too_large) refuse_too_large();
    if (result == Z_BUF_ERROR) throw FormatError("the gzip stream is cut off");
    throw FormatError("the gzip stream is damaged" +
                      (zlib_reason.empty() ? std::string() : " (" + zlib_reason + ")"));
}

std::vector<uint8_t> gzip(std::span<const uint8_t> bytes) {
    const ZlibCalls& calls = zlib();
    z_stream stream{};
    if (calls.deflate_init2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                            Z_DEFAULT_STRATEGY, ZLIB_VERSION,
                            static_cast<int>(sizeof stream)) != Z_OK)
        throw FormatError("zlib could not start packing it");
    // deflate_bound gives the worst-case size, so a single call with Z_FINISH can take all the
    // input and end the stream; any result but Z_STREAM_END is a failure.
    std::vector<uint8_t> packed(calls.deflate_bound(&stream, static_cast<uLong>(bytes.size())) +
                                32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = calls.deflate_stream(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    calls.deflate_end(&stream);
    if (result != Z_STREAM_END) throw FormatError("zlib could not pack it");
    return packed;
}

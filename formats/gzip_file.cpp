/*
 * Unpacks gzip data held in memory and packs bytes the other way, both through zlib. gunzip hands
 * zlib the whole input at once and grows its output in steps of 64 KiB, while gzip sizes its
 * output beforehand and finishes in one call. Both release the zlib state before they judge the
 * result.
 */
#include "formats/gzip_file.h"

#include <zlib.h>

#include <string>

#include "formats/source_font.h"

namespace {

// Far beyond any bitmap font (GNU Unifont's .hex is 2 MiB), and small
// enough that a crafted stream cannot exhaust memory.
constexpr size_t largest_unpacked = size_t{256} << 20;

}  // namespace

bool looks_like_gzip(std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

std::vector<uint8_t> gunzip(std::span<const uint8_t> bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // wrapper.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw FormatError("zlib could not start unpacking it");
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::vector<uint8_t> unpacked;
    int result = Z_OK;
    bool too_large = false;
    while (true) {
        // Tested before the vector grows, so the output passes the limit by less than one 64 KiB
        // step.
        if (unpacked.size() >= largest_unpacked) {
            too_large = true;
            break;
        }
        const size_t done = unpacked.size();
        unpacked.resize(done + (size_t{64} << 10));
        // Set anew in each round, since the resize may have moved the bytes.
        stream.next_out = unpacked.data() + done;
        stream.avail_out = static_cast<uInt>(unpacked.size() - done);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the unfilled tail, so that size() is the count of bytes written and the next
        // round goes on from there.
        unpacked.resize(unpacked.size() - stream.avail_out);
        if (result == Z_STREAM_END) {
            // Another member may follow, as `cat a.gz b.gz` makes.
            if (stream.avail_in == 0 || *stream.next_in != 0x1f) break;
            // The reset leaves next_in and avail_in alone, and they already point past the
            // finished member's trailer.
            if (inflateReset(&stream) != Z_OK) break;
            continue;
        }
        if (result != Z_OK) break;
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_BUF_ERROR;  // the input ended inside the stream
            break;
        }
    }
    const std::string zlib_reason = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (result == Z_STREAM_END) return unpacked;
    if (too_large) throw FormatError("it unpacks to more than 256 MiB, far more than a font holds");
    if (result == Z_BUF_ERROR) throw FormatError("the gzip stream is cut off");
    throw FormatError("the gzip stream is damaged" +
                      (zlib_reason.empty() ? std::string() : " (" + zlib_reason + ")"));
}

std::vector<uint8_t> gzip(std::span<const uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw FormatError("zlib could not start packing it");
    // Room for the worst case lets the single Z_FINISH call reach Z_STREAM_END; total_out then
    // gives the real length.
    std::vector<uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw FormatError("zlib could not pack it");
    return packed;
}

#include "runtime/other_format.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "display/shared_library.h"
#include "formats/magic/format_magic.h"

namespace {

// Enough for the openings every recogniser looks at (yaff's looks furthest).
constexpr size_t opening_bytes = size_t{64} << 10;

// Of a regular file only: a named pipe would wait for a writer again.
std::vector<uint8_t> file_opening(const char* file_name) {
    struct stat status {};
    if (::stat(file_name, &status) != 0 || !S_ISREG(status.st_mode)) return {};
    std::vector<uint8_t> bytes(opening_bytes);
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(file_name, "rb"), std::fclose);
    bytes.resize(file ? std::fread(bytes.data(), 1, bytes.size(), file.get()) : 0);
    return bytes;
}

// The start of what a gzip stream unpacks to, through zlib loaded only now:
// the tools link no zlib for a failure's message. Empty without zlib or
// where the stream is damaged from its start.
std::vector<uint8_t> gzip_opening(std::span<const uint8_t> packed) {
    static void* const library = ::dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
    decltype(&inflateInit2_) init = nullptr;
    decltype(&inflate) unpack = nullptr;
    decltype(&inflateEnd) end = nullptr;
    if (!library || !find_symbol(library, "inflateInit2_", init) ||
        !find_symbol(library, "inflate", unpack) || !find_symbol(library, "inflateEnd", end))
        return {};
    z_stream stream{};
    if (init(&stream, 16 + MAX_WBITS, ZLIB_VERSION, sizeof stream) != Z_OK) return {};
    std::vector<uint8_t> bytes(opening_bytes);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    unpack(&stream, Z_SYNC_FLUSH);
    bytes.resize(bytes.size() - stream.avail_out);
    end(&stream);
    return bytes;
}

const char* compression_name(Compression compression) {
    switch (compression) {
        case Compression::none: break;
        case Compression::gzip: return "gzip";
        case Compression::lzw: return "compress";
        case Compression::bzip2: return "bzip2";
        case Compression::xz: return "xz";
        case Compression::zstd: return "zstd";
    }
    return "";
}

}  // namespace

std::string other_format_reason(const char* file_name) {
    const std::vector<uint8_t> bytes = file_opening(file_name);
    const Compression compression = compression_of(bytes);
    const bool gzipped = compression == Compression::gzip;
    const std::vector<uint8_t> unpacked = gzipped ? gzip_opening(bytes) : std::vector<uint8_t>{};
    if (gzipped && unpacked.empty()) return {};  // gzip's magic, but no stream: the loader's reason
    const FormatMagic* magic = format_magic_of(gzipped ? unpacked : bytes);
    if (magic == nullptr && compression == Compression::none) return {};
    if (magic == nullptr)
        return std::string("it is compressed with ") + compression_name(compression) +
               ": unpack it first";
    std::string reason = std::string("it is ") + magic->called;
    if (compression != Compression::none)
        reason += std::string(" compressed with ") + compression_name(compression);
    return reason + ", not a VTB font: `vtfont import` makes one";
}

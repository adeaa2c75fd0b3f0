#include "formats/code_page.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>

namespace {

// What a DOS screen shows for the bytes 1..31 of CP437, in byte order, and
// for 127: iconv gives them the control characters instead.
constexpr int32_t dos_symbols[32] = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr int32_t dos_house = 0x2302;

// Each byte on its own through iconv: a byte that is no whole character of
// the code page (a lead byte of a multi-byte one) stands for none.
std::optional<std::array<int32_t, 256>> iconv_characters(const std::string& name) {
    const iconv_t converter = iconv_open("UTF-32LE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::array<int32_t, 256> characters;
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        unsigned char out[8];
        char* in_at = &in;
        char* out_at = reinterpret_cast<char*>(out);
        size_t in_left = 1, out_left = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const bool converted =
            iconv(converter, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1) &&
            sizeof out - out_left == 4;
        characters[byte] =
            converted ? static_cast<int32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24)
                      : -1;
    }
    iconv_close(converter);
    return characters;
}

// ISO 8859-1 under the names X11 fonts and users give it: each byte is the
// character of that number, so that the run loads no converter for it.
std::optional<std::array<int32_t, 256>> latin1_characters(const std::string& name) {
    for (const char* latin1 : {"ISO8859-1", "ISO-8859-1", "ISO_8859-1", "LATIN1"})
        if (strcasecmp(name.c_str(), latin1) == 0) {
            std::array<int32_t, 256> characters;
            for (int byte = 0; byte < 256; ++byte) characters[byte] = byte;
            return characters;
        }
    return std::nullopt;
}

const std::optional<std::array<int32_t, 256>>& iconv_cp437() {
    static const auto cp437 = iconv_characters("CP437");
    return cp437;
}

}  // namespace

std::optional<CodePage> code_page(const std::string& name) {
    auto characters = latin1_characters(name);
    if (!characters) characters = iconv_characters(name);
    if (!characters) return std::nullopt;
    // CP437 under any of its names: the same characters as iconv's CP437,
    // whose byte 80h is U+00C7 (asked first, so that another code page
    // loads no converter for CP437).
    if ((*characters)[0x80] == 0xC7 && *characters == iconv_cp437()) {
        std::copy(dos_symbols + 1, std::end(dos_symbols), characters->begin() + 1);
        (*characters)[127] = dos_house;
    }
    return CodePage{name, *characters};
}

bool same_characters(const CodePage& a, const CodePage& b) { return a.characters == b.characters; }

int code_of_character(const CodePage& page, int32_t character) {
    const auto found = std::find(page.characters.begin(), page.characters.end(), character);
    return found == page.characters.end() ? -1 : static_cast<int>(found - page.characters.begin());
}

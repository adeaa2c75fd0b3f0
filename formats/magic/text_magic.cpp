// The text formats, recognised by their first lines.

#include <algorithm>
#include <cctype>

#include "formats/magic/format_magic.h"
#include "formats/magic/yaff_lines.h"

// Numbers the lines from 1 and keeps blank ones, so a number matches the line in the file. The
// texts are views into `bytes`, which must outlive the result.
std::vector<YaffLine> yaff_lines(std::span<const uint8_t> bytes) {
    std::vector<YaffLine> lines;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (size_t at = 0, number = 1; at < text.size(); ++number) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({number, line});
        at = end + 1;
    }
    return lines;
}

bool yaff_recognises(std::span<const uint8_t> bytes) {
    bool after_label = false;
    // Looks at no more than the first 64 KiB, so a large file of another kind is not split into
    // lines as a whole.
    for (const YaffLine& line : yaff_lines(bytes.first(std::min<size_t>(bytes.size(), 1 << 16)))) {
        if (yaff_comment(line.text) || yaff_blank(line.text)) continue;
        // The first indented line decides: it must be a glyph row and follow a label with nothing
        // after its colon. A line such as "name: value" clears after_label again.
        if (yaff_indented(line.text)) return after_label && yaff_glyph_row(yaff_trimmed(line.text));
        const size_t colon = line.text.find(':');
        if (colon == std::string_view::npos) return false;
        after_label = yaff_trimmed(line.text.substr(colon + 1)).empty();
    }
    return false;
}

// The first line that is not empty: 4 to 6 hexadecimal digits and a colon.
bool looks_like_hex(std::span<const uint8_t> bytes) {
    size_t at = 0;
    while (at < bytes.size() && (bytes[at] == '\n' || bytes[at] == '\r')) ++at;
    size_t digits = 0;
    while (at + digits < bytes.size() && std::isxdigit(bytes[at + digits])) ++digits;
    // The digits are counted past 6, so a run of seven is refused here.
    return digits >= 4 && digits <= 6 && at + digits < bytes.size() && bytes[at + digits] == ':';
}

// vtfont import: a bitmap font of another system made into a VTB font.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "formats/code_page.h"
#include "formats/font_source.h"
#include "formats/vtb_import.h"
#include "runtime/output_file.h"
#include "vtfont/command_line.h"
#include "vtfont/subcommands.h"

namespace {

// Far beyond any bitmap font file; what the readers are given is held whole.
constexpr off_t largest_source = off_t{256} << 20;

std::vector<uint8_t> source_bytes(const std::string& file) {
    struct stat status;
    if (stat(file.c_str(), &status) != 0) work_failure(file, "%s", std::strerror(errno));
    if (S_ISDIR(status.st_mode)) work_failure(file, "%s", std::strerror(EISDIR));
    if (S_ISREG(status.st_mode) && status.st_size > largest_source)
        work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    std::ifstream in(file, std::ios::binary);
    if (!in) work_failure(file, "%s", std::strerror(errno));
    std::vector<uint8_t> bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > static_cast<size_t>(largest_source))
            work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    }
    if (in.bad()) work_failure(file, "%s", std::strerror(errno));
    return bytes;
}

// "0x00-0x1f 0x7f 0x80-0x9f"
std::string code_ranges(const std::vector<int>& codes) {
    std::string text;
    for (size_t i = 0; i < codes.size();) {
        size_t last = i;
        while (last + 1 < codes.size() && codes[last + 1] == codes[last] + 1) ++last;
        char range[16];
        if (last == i)
            std::snprintf(range, sizeof range, "0x%02x", codes[i]);
        else
            std::snprintf(range, sizeof range, "0x%02x-0x%02x", codes[i], codes[last]);
        if (!text.empty()) text += ' ';
        text += range;
        i = last + 1;
    }
    return text;
}

// A source whose glyphs carry only their own codes cannot be moved to
// another code page: an encoding given for it must be the font's own.
void check_own_encoding(const std::string& file, const SourceFont& source, const CodePage& asked) {
    if (source.own_encoding.empty())
        work_failure(file,
                     "its glyphs carry only their own codes and it does not say in which "
                     "code page: leave out --encoding %s",
                     asked.name.c_str());
    const std::optional<CodePage> own = code_page(source.own_encoding);
    if (!own || !same_characters(*own, asked))
        work_failure(file,
                     "its glyphs carry only their own codes, in %s: --encoding %s cannot move "
                     "them (leave it out, or name %s)",
                     source.own_encoding.c_str(), asked.name.c_str(), source.own_encoding.c_str());
}

}  // namespace

int import_command(int argc, char** argv) {
    const std::string usage = subcommand_usage("import");
    const ParsedArguments arguments = parse_arguments(
        argc, argv,
        {{"encoding", true, 0}, {"glyphs", true, 0}, {"size", true, 0}, {"face", true, 0}}, usage);
    if (arguments.help) return print_subcommand_help("import");
    if (arguments.operands.size() != 2)
        usage_error(usage, "a source font and an output file are needed");
    std::string encoding_name = "ISO-8859-1";
    bool encoding_given = false;
    int glyphs = 0;
    StrikeChoice choice;
    for (const auto& [name, value] : arguments.options) {
        if (name == "encoding") encoding_name = value, encoding_given = true;
        if (name == "glyphs") {
            glyphs = option_number(usage, name, value, 96, 256);
            if (glyphs != 96 && glyphs != 256) usage_error(usage, "--glyphs is 96 or 256");
        }
        if (name == "size") choice.size = option_number(usage, name, value, 1, 1000);
        if (name == "face") choice.face = option_number(usage, name, value, 0, 65535);
    }
    const std::optional<CodePage> page = code_page(encoding_name);
    if (!page) usage_error(usage, "'%s' is no encoding iconv knows", encoding_name.c_str());
    const std::string& source_file = arguments.operands[0];
    const std::string& out = arguments.operands[1];

    SourceFont source;
    VtbFont font;
    try {
        source = read_font_source(source_bytes(source_file), *page, choice);
        if (!source.keyed_by_unicode && encoding_given)
            check_own_encoding(source_file, source, *page);
        font = vtb_from_source(source, glyphs ? glyphs == 256 : needs_full_set(source));
    } catch (const FormatError& error) {
        work_failure(source_file, "%s", error.what());
    }
    if (const size_t missing = font.missing_codes.size())
        work_warning(source_file, "warning: %zu %s no glyph: %s", missing,
                     missing == 1 ? "code has" : "codes have",
                     code_ranges(font.missing_codes).c_str());
    if (font.widened)
        work_warning(source_file, "warning: %d %s ink outside %s advance, widened to hold it",
                     font.widened, font.widened == 1 ? "glyph has" : "glyphs have",
                     font.widened == 1 ? "its" : "their");

    if (!output_create(out.c_str())) work_failure(out, "%s", std::strerror(errno));
    write_vtb(output_sink(), font);
    if (!output_commit()) work_failure(out, "%s", std::strerror(errno));
    return 0;
}

// vtfont render: a text drawn in a font exactly as a program using the font
// library draws it, as a PNG.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "formats/code_page.h"
#include "formats/utf8.h"
#include "graphics/gfx.h"
#include "vtfont/command_line.h"
#include "vtfont/encoding_option.h"
#include "vtfont/loaded_font.h"
#include "vtfont/picture.h"
#include "vtfont/subcommands.h"

namespace {

// Room around the text, enough for an underline below the lowest row.
constexpr int margin = 4;

// The font library's escape: byte 127, then 95 to switch underlining, or a
// colour.
constexpr uint8_t escape = 127;
constexpr uint8_t underline = 95;

// U+XXXX of the character.
std::string character_name(int32_t character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

// TEXT as lines of the font library's bytes: characters through the
// encoding, \c<N> and \_ as escapes, \\ as a backslash.
std::vector<std::vector<uint8_t>> text_lines(const std::string& text, const CodePage& page,
                                             const std::string& usage) {
    std::vector<std::vector<uint8_t>> lines(1);
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            lines.emplace_back();
            ++at;
            continue;
        }
        if (text[at] == '\\') {
            const char next = at + 1 < text.size() ? text[at + 1] : '\0';
            if (next == '_') {
                lines.back().insert(lines.back().end(), {escape, underline});
                at += 2;
                continue;
            }
            if (next == 'c') {
                size_t end = at + 2;
                int colour = 0;
                while (end < text.size() && end < at + 4 && text[end] >= '0' && text[end] <= '9')
                    colour = colour * 10 + (text[end++] - '0');
                if (end == at + 2 || colour > 15)
                    usage_error(usage, "\\c takes a colour from 0 to 15");
                lines.back().insert(lines.back().end(), {escape, static_cast<uint8_t>(colour)});
                at = end;
                continue;
            }
            if (next == '\\') {
                ++at;  // the second backslash is taken as a character below
            } else {
                usage_error(usage, "unknown escape '\\%c' in the text", next ? next : ' ');
            }
        }
        const Utf8Character character =
            utf8_character({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, at);
        if (character.length == 0)
            work_failure("TEXT", "byte %zu is not a whole UTF-8 character", at + 1);
        at += character.length;
        const int code = code_of_character(page, character.value);
        if (code < 0)
            work_failure("TEXT", "character %s has no code in %s",
                         character_name(character.value).c_str(), page.name.c_str());
        if (code == escape)
            work_failure("TEXT", "character %s is code 127, which starts an escape",
                         character_name(character.value).c_str());
        lines.back().push_back(static_cast<uint8_t>(code));
    }
    return lines;
}

// The height of a line: the tallest glyph of the font.
int line_height() {
    int tallest = 1;
    for (int code = 0; code < 256; ++code) {
        if (code == escape) continue;
        const uint8_t byte = static_cast<uint8_t>(code);
        tallest = std::max<int>(tallest, font_text_height(&byte, 1));
    }
    return tallest;
}

}  // namespace

int render_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 3)
        usage_error(usage, "a font file, a text and an output are needed");
    int colour = 15, background = 0, spacing = 0, scale = 1;
    for (const auto& [name, value] : arguments.options) {
        if (name == "colour" || name == "color") colour = option_number(usage, name, value, 0, 15);
        if (name == "background") background = option_number(usage, name, value, 0, 15);
        if (name == "spacing") spacing = option_number(usage, name, value, 0, 64);
        if (name == "scale") scale = option_number(usage, name, value, 1, 8);
    }
    const EncodingOption encoding = encoding_option(arguments, usage);
    const std::vector<std::vector<uint8_t>> lines =
        text_lines(arguments.operands[1], encoding.page, usage);
    const std::string& font = arguments.operands[0];
    load_font_or_fail(font);
    font_state.char_spacing = static_cast<int16_t>(spacing);

    const int height = line_height();
    int widest = 0;
    for (const std::vector<uint8_t>& line : lines)
        widest =
            std::max<int>(widest, font_text_width(line.data(), static_cast<int16_t>(line.size())));
    Picture picture;
    begin_picture(picture, widest + 2 * margin,
                  static_cast<int>(lines.size()) * height + 2 * margin, font);
    gfx_select_color(static_cast<int16_t>(background));
    gfx_fill_box(0, static_cast<int16_t>(picture.width - 1), 0,
                 static_cast<int16_t>(picture.height - 1));
    gfx_select_color(static_cast<int16_t>(colour));
    for (size_t k = 0; k < lines.size(); ++k) {
        // Every image's bottom row on the line's bottom row; the baseline the
        // font's baseline drop above it.
        const int bottom = margin + static_cast<int>(k + 1) * height - 1;
        gfx_cursor_to(margin, static_cast<int16_t>(bottom - font_baseline_drop()));
        font_render(lines[k].data(), static_cast<int16_t>(lines[k].size()));
    }
    end_picture();
    write_picture_png(picture, scale, arguments.operands[2]);
    return 0;
}

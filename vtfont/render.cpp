// vtfont render: a text drawn in a font exactly as a program using the font
// library draws it, as a PNG.

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "graphics/gfx.h"
#include "vtfont/command_line.h"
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

// One character of UTF-8 as the font's code, through iconv.
class Encoding {
   public:
    Encoding(const std::string& name, const std::string& usage) {
        converter_ = iconv_open(name.c_str(), "UTF-8");
        if (converter_ == reinterpret_cast<iconv_t>(-1))
            usage_error(usage, "'%s' is no encoding iconv knows", name.c_str());
        name_ = name;
    }
    ~Encoding() { iconv_close(converter_); }
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;

    // The code of the character in utf8, or -1 when the encoding has none
    // or gives more than one byte.
    int code_of(const std::string& utf8) {
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        char out[8];
        char* in_at = const_cast<char*>(utf8.data());
        size_t in_left = utf8.size();
        char* out_at = out;
        size_t out_left = sizeof out;
        if (iconv(converter_, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1))
            return -1;
        if (iconv(converter_, nullptr, nullptr, &out_at, &out_left) == static_cast<size_t>(-1))
            return -1;
        return out_at - out == 1 ? static_cast<uint8_t>(out[0]) : -1;
    }
    const std::string& name() const { return name_; }

   private:
    iconv_t converter_;
    std::string name_;
};

// The length of the UTF-8 character that starts with byte lead.
size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

std::string character_name(const std::string& utf8) {
    // U+XXXX of the character, from its UTF-8 bytes.
    uint32_t value = static_cast<unsigned char>(utf8[0]);
    const size_t length = utf8.size();
    if (length > 1) value &= 0xFFu >> (length + 1);
    for (size_t i = 1; i < length; ++i) value = value << 6 | (utf8[i] & 0x3F);
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", value);
    return text;
}

// TEXT as lines of the font library's bytes: characters through the
// encoding, \c<N> and \_ as escapes, \\ as a backslash.
std::vector<std::vector<uint8_t>> text_lines(const std::string& text, Encoding& encoding,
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
        const std::string character = text.substr(at, utf8_length(text[at]));
        at += character.size();
        const int code = encoding.code_of(character);
        if (code < 0)
            work_failure("TEXT", "character %s has no code in %s",
                         character_name(character).c_str(), encoding.name().c_str());
        if (code == escape)
            work_failure("TEXT", "character %s is code 127, which starts an escape",
                         character_name(character).c_str());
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

int render_command(int argc, char** argv) {
    const std::string usage = subcommand_usage("render");
    const ParsedArguments arguments = parse_arguments(argc, argv,
                                                      {{"colour", true, 0},
                                                       {"color", true, 0},
                                                       {"background", true, 0},
                                                       {"spacing", true, 0},
                                                       {"scale", true, 0},
                                                       {"encoding", true, 0}},
                                                      usage);
    if (arguments.help) return print_subcommand_help("render");
    if (arguments.operands.size() != 3)
        usage_error(usage, "a font file, a text and an output are needed");
    int colour = 15, background = 0, spacing = 0, scale = 1;
    std::string encoding_name = "ISO-8859-1";
    for (const auto& [name, value] : arguments.options) {
        if (name == "colour" || name == "color") colour = option_number(usage, name, value, 0, 15);
        if (name == "background") background = option_number(usage, name, value, 0, 15);
        if (name == "spacing") spacing = option_number(usage, name, value, 0, 64);
        if (name == "scale") scale = option_number(usage, name, value, 1, 8);
        if (name == "encoding") encoding_name = value;
    }
    Encoding encoding(encoding_name, usage);
    const std::vector<std::vector<uint8_t>> lines =
        text_lines(arguments.operands[1], encoding, usage);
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

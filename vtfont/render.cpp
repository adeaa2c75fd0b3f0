// vtfont render: a text drawn in a font exactly as a program using the font
// library draws it, as a PNG. A font of another format is drawn from its
// glyphs by the same rules: advances, spacing, colours, underlining.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "fontlib/glyph_lookup.h"
#include "formats/code_page.h"
#include "formats/utf8.h"
#include "graphics/gfx.h"
#include "vtfont/command_line.h"
#include "vtfont/encoding_option.h"
#include "vtfont/loaded_font.h"
#include "vtfont/model_glyphs.h"
#include "vtfont/picture.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"

namespace {

// Room around the text, enough for an underline below the lowest row.
constexpr int margin = 4;

// The font library's escape: byte 127, then 95 to switch underlining, or a
// colour.
constexpr uint8_t escape = 127;
constexpr uint8_t underline = 95;

// One piece of TEXT: a character, or what an escape asks for.
struct TextPiece {
    enum Kind { character, colour, underlining } kind = character;
    int32_t value = 0;  // the character, or the colour
};
using TextLine = std::vector<TextPiece>;

// U+XXXX of the character.
std::string character_name(int32_t character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

// TEXT as lines of pieces: newlines and \n start a line, \c<N> selects a
// colour, \_ switches underlining, \\ is a backslash.
std::vector<TextLine> text_lines(const std::string& text, const std::string& usage) {
    std::vector<TextLine> lines(1);
    for (size_t at = 0; at < text.size();) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (text[at] == '\n' || (text[at] == '\\' && next == 'n')) {
            lines.emplace_back();
            at += text[at] == '\n' ? 1 : 2;
            continue;
        }
        if (text[at] == '\\') {
            if (next == '_') {
                lines.back().push_back({TextPiece::underlining});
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
                lines.back().push_back({TextPiece::colour, colour});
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
        lines.back().push_back({TextPiece::character, character.value});
    }
    return lines;
}

// The code of a character of TEXT on the page; one the page lacks is a
// work failure.
int text_code(const CodePage& page, int32_t character) {
    const int code = code_of_character(page, character);
    if (code < 0)
        work_failure("TEXT", "character %s has no code in %s", character_name(character).c_str(),
                     page.name.c_str());
    return code;
}

// A line of pieces as the font library's bytes.
std::vector<uint8_t> library_bytes(const TextLine& line, const CodePage& page) {
    std::vector<uint8_t> bytes;
    for (const TextPiece& piece : line) {
        if (piece.kind == TextPiece::underlining) {
            bytes.insert(bytes.end(), {escape, underline});
        } else if (piece.kind == TextPiece::colour) {
            bytes.insert(bytes.end(), {escape, static_cast<uint8_t>(piece.value)});
        } else {
            const int code = text_code(page, piece.value);
            if (code == escape)
                work_failure("TEXT", "character %s is code 127, which starts an escape",
                             character_name(piece.value).c_str());
            bytes.push_back(static_cast<uint8_t>(code));
        }
    }
    return bytes;
}

// One line on standard error for the characters of TEXT the font has no
// glyph for (drawn as nothing), each named once, in order.
void warn_missing(const std::string& font, const std::set<int32_t>& missing) {
    if (missing.empty()) return;
    std::string names;
    int named = 0;
    for (const int32_t character : missing) {
        if (++named > 8) {
            names += " ...";
            break;
        }
        if (named > 1) names += ' ';
        names += character_name(character);
    }
    work_warning(font, "warning: %zu %s of TEXT %s no glyph: %s", missing.size(),
                 missing.size() == 1 ? "character" : "characters",
                 missing.size() == 1 ? "has" : "have", names.c_str());
}

struct RenderOptions {
    int colour = 15, background = 0, spacing = 0, scale = 1;
};

// The picture of the lines: its size, its background, the text's colour.
void begin_text_picture(Picture& picture, int width, int height, const RenderOptions& options,
                        const std::string& font) {
    begin_picture(picture, width + 2 * margin, height + 2 * margin, font);
    gfx_select_color(static_cast<int16_t>(options.background));
    gfx_fill_box(0, static_cast<int16_t>(picture.width - 1), 0,
                 static_cast<int16_t>(picture.height - 1));
    gfx_select_color(static_cast<int16_t>(options.colour));
}

// A VTB or VTM font, loaded and drawn by the font library.
void render_library_font(const std::string& font, const std::vector<TextLine>& text,
                         const EncodingOption& encoding, const RenderOptions& options,
                         Picture& picture) {
    std::vector<std::vector<uint8_t>> lines;
    for (const TextLine& line : text) lines.push_back(library_bytes(line, encoding.page));
    load_font_or_fail(font);
    font_state.char_spacing = static_cast<int16_t>(options.spacing);

    std::set<int32_t> missing;
    for (const TextLine& line : text)
        for (const TextPiece& piece : line)
            if (piece.kind == TextPiece::character &&
                font_glyph(static_cast<uint8_t>(code_of_character(encoding.page, piece.value)))
                        .width == 0)
                missing.insert(piece.value);
    warn_missing(font, missing);

    // A line is as high as the font's tallest glyph.
    int height = 1;
    for (int code = 0; code < 256; ++code) {
        if (code == escape) continue;
        const uint8_t byte = static_cast<uint8_t>(code);
        height = std::max<int>(height, font_text_height(&byte, 1));
    }
    int widest = 0;
    for (const std::vector<uint8_t>& line : lines)
        widest =
            std::max<int>(widest, font_text_width(line.data(), static_cast<int16_t>(line.size())));
    begin_text_picture(picture, widest, static_cast<int>(lines.size()) * height, options, font);
    for (size_t k = 0; k < lines.size(); ++k) {
        // Every image's bottom row on the line's bottom row; the baseline the
        // font's baseline drop above it.
        const int bottom = margin + static_cast<int>(k + 1) * height - 1;
        gfx_cursor_to(margin, static_cast<int16_t>(bottom - font_baseline_drop()));
        font_render(lines[k].data(), static_cast<int16_t>(lines[k].size()));
    }
}

// A line of a font of another format: its pieces with their glyphs.
struct ModelPiece {
    TextPiece piece;
    const BitmapGlyph* glyph = nullptr;  // a character's glyph; null: none
};

// The columns a line's ink and advances reach, from its origin.
struct LineReach {
    int left = 0, right = 0;
};

LineReach line_reach(const std::vector<ModelPiece>& line, int spacing) {
    LineReach reach;
    int64_t pen = 0;
    for (const ModelPiece& piece : line) {
        if (!piece.glyph) continue;
        const BitmapGlyph& glyph = *piece.glyph;
        if (glyph.width > 0 && glyph.height > 0) {
            reach.left = std::min(reach.left, within_pictures(pen + glyph.left));
            reach.right = std::max(reach.right, within_pictures(pen + glyph.left + glyph.width));
        }
        reach.right = std::max(reach.right, within_pictures(pen + glyph.advance));
        pen = within_pictures(pen + glyph.advance + spacing);
    }
    return reach;
}

// Draws a line as the font library does: each glyph at the pen, the pen on
// by its advance and the spacing, the underline two rows under the baseline
// from where it is switched on to the last column of the last glyph drawn.
void draw_model_line(const std::vector<ModelPiece>& line, int x, int baseline, int spacing) {
    const int underline_row = baseline + font_state.underline_offset;
    bool underlining = false;
    int underline_start = 0;
    for (const ModelPiece& piece : line) {
        if (piece.piece.kind == TextPiece::colour) {
            gfx_select_color(static_cast<int16_t>(piece.piece.value));
        } else if (piece.piece.kind == TextPiece::underlining) {
            if (underlining)
                gfx_fill_box(
                    static_cast<int16_t>(underline_start), static_cast<int16_t>(x - spacing - 1),
                    static_cast<int16_t>(underline_row), static_cast<int16_t>(underline_row));
            else
                underline_start = x;
            underlining = !underlining;
        } else if (piece.glyph) {
            draw_model_glyph(*piece.glyph, x, baseline);
            x += piece.glyph->advance + spacing;
        }
    }
}

// A font of any other format: characters find their glyphs directly in a
// font keyed by character, else through the code page to their codes.
void render_model_font(const std::string& file, const std::vector<TextLine>& text,
                       const EncodingOption& encoding, const RenderOptions& options,
                       const BitmapFont& font, Picture& picture) {
    const KeyedGlyphs keyed = keyed_glyphs(font);
    const CodePage page =
        keyed.by_character ? encoding.page : page_of_own_codes(encoding, font, file);

    std::vector<std::vector<ModelPiece>> lines;
    std::set<int32_t> missing;
    for (const TextLine& line : text) {
        std::vector<ModelPiece>& pieces = lines.emplace_back();
        for (const TextPiece& piece : line) {
            const BitmapGlyph* glyph = nullptr;
            if (piece.kind == TextPiece::character) {
                const int32_t key = keyed.by_character ? piece.value : text_code(page, piece.value);
                const auto found = keyed.glyphs.find(key);
                if (found == keyed.glyphs.end())
                    missing.insert(piece.value);
                else
                    glyph = found->second;
            }
            pieces.push_back({piece, glyph});
        }
    }
    warn_missing(file, missing);

    LineReach reach;
    for (const std::vector<ModelPiece>& line : lines) {
        const LineReach own = line_reach(line, options.spacing);
        reach = {std::min(reach.left, own.left), std::max(reach.right, own.right)};
    }
    std::vector<const BitmapGlyph*> every_glyph;
    for (const BitmapGlyph& glyph : font.glyphs) every_glyph.push_back(&glyph);
    const LineRows rows = line_rows(font, every_glyph);
    const int height = rows.above + rows.below;
    begin_text_picture(picture, reach.right - reach.left,
                       within_pictures(static_cast<int64_t>(lines.size()) * height), options, file);
    for (size_t k = 0; k < lines.size(); ++k)
        draw_model_line(lines[k], margin - reach.left,
                        margin + static_cast<int>(k) * height + rows.above - 1, options.spacing);
}

}  // namespace

int render_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 3)
        usage_error(usage, "a font file, a text and an output are needed");
    RenderOptions options;
    for (const auto& [name, value] : arguments.options) {
        if (name == "colour" || name == "color")
            options.colour = option_number(usage, name, value, 0, 15);
        if (name == "background") options.background = option_number(usage, name, value, 0, 15);
        if (name == "spacing") options.spacing = option_number(usage, name, value, 0, 64);
        if (name == "scale")
            options.scale = option_number(usage, name, value, 1, largest_picture_scale);
    }
    const EncodingOption encoding = encoding_option(arguments, usage);
    const std::string& font = arguments.operands[0];
    const std::string& out = arguments.operands[2];
    check_picture_name(out);
    const std::vector<TextLine> text = text_lines(arguments.operands[1], usage);

    Picture picture;
    if (for_the_font_library(font))
        render_library_font(font, text, encoding, options, picture);
    else
        render_model_font(font, text, encoding, options, model_font(font, arguments, usage),
                          picture);
    end_picture();
    write_picture_png(picture, options.scale, out);
    return 0;
}

/*
 * Holds the one table behind vtfont's subcommands and turns its rows into help text. A row ties
 * the name typed on the command line to its help strings, its option rules, a filter over the
 * table of formats and the function that runs it. Callers walk the rows through subcommands(),
 * match a name and call run with the row itself; summary and --help text are built from that same
 * row on each call. The help's list of formats is drawn from font_formats() through the row's
 * filter. Nothing here changes at run time, so the functions may be called in any order.
 */
#include "vtfont/subcommands.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "formats/format_table.h"

namespace {

// --format of the subcommands that write any of several formats.
constexpr OptionRule output_format_option = {"format", "F",
                                             "OUT's format, by name (default: OUT's ending)"};

// The option arrays have to live at namespace scope: a row of the table keeps only a std::span of
// its array, a pointer and a length, and owns nothing. An array local to a function would leave
// that span dangling.
constexpr OptionRule info_options[] = {
    {"json", nullptr, "one JSON object a file instead of text"},
};

// The strike or the outline's size, and the face, of a font that chart and
// render read through the table of formats.
constexpr OptionRule size_rule = {"size", "N",
                                  "the strike of N pixels, of a font with several; the\n"
                                  "pixels per em an outline font is drawn at (required)"};
constexpr OptionRule face_rule = {"face", "N", "face N (from 0), of a file with several"};

// The shared rules are copied into the arrays at compile time, so they have to be defined above
// the first array that uses them. A change to size_rule or face_rule alters the help of chart and
// render together.
constexpr OptionRule chart_options[] = {
    {"scale", "N",
     "every pixel N x N (1 to 8; default the largest of 1 to 4\n"
     "that keeps the picture within 1600 pixels wide)"},
    {"columns", "N", "codes a row (1 to 64, default 16)"},
    {"range", "R,...",
     "the characters U+0400-U+04FF (codes, 0x80-0xFF, of a\n"
     "font without characters), or one, U+20AC; several\n"
     "comma-separated (default: every glyph, or the first 256)"},
    size_rule,
    face_rule,
};

// The color row has a null help text where the other rows have a string, so code that reads these
// rows must test the text before using it.
constexpr OptionRule render_options[] = {
    {"colour", "N", "0 to 15, default 15"},
    {"color", "N", nullptr},
    {"background", "N", "0 to 15, default 0"},
    {"spacing", "N", "pixels after every glyph, 0 to 64, default 0"},
    {"scale", "N", "every pixel N x N, 1 to 8, default 1"},
    {"encoding", "NAME",
     "the font's codes as iconv names them, default ISO-8859-1\n"
     "(CP437 with its symbols at 1..31, as vtfont import), or\n"
     "the page a font of codes names; a font of characters\n"
     "needs none"},
    size_rule,
    face_rule,
};

// Here --format names the format of SOURCE, the file read, so the shared output_format_option,
// which speaks of OUT, does not fit. OUT is a VTB font in this subcommand and needs no format
// option.
constexpr OptionRule import_options[] = {
    {"encoding", "NAME",
     "the code page OUT's codes stand for, as iconv names it\n"
     "(default ISO-8859-1; CP437 with its symbols at 1..31)\n"
     "for a font that names its glyphs by Unicode; a font\n"
     "with only its own codes keeps them"},
    {"glyphs", "96|256",
     "codes 32..127 or 0..255 (default 256 when the font has\n"
     "a glyph outside 32..127)"},
    {"size", "N",
     "the strike of N pixels, of a font with several; the\n"
     "pixels per em an outline font is drawn at (required)"},
    {"face", "N", "face N (from 0), of a file with several"},
    {"format", "F", "SOURCE's format, by name (default: from its bytes, else\nits ending)"},
};

constexpr OptionRule export_options[] = {
    output_format_option,
    {"encoding", "NAME",
     "the character each code stands for, as iconv names the\n"
     "code page (default ISO-8859-1; CP437 with its symbols)"},
    {"name", "NAME",
     "the family name (default FONT's name without extension;\n"
     "vtfont for standard input)"},
};

// --size chooses what is read from SOURCE, before any scaling; how much to scale is the FACTOR
// argument, not an option.
constexpr OptionRule scale_options[] = {
    output_format_option,
    {"size", "N",
     "the strike of N pixels, of a font with several; the\n"
     "pixels per em an outline font is drawn at (required)"},
    {"method", "M",
     "one of area, even, nearest and smooth (default: area or\n"
     "even, whichever leaves fewer uneven stems)"},
    {"report", nullptr,
     "the figures of the result on standard error: uneven\n"
     "stems on each axis, glyphs whose strokes or holes\n"
     "changed, glyphs off the baseline, x-height or cap height"},
};

// Both ends can be any format, so each has its own option: --format for OUT, --from for SOURCE.
// The size text is written out again because size_rule also promises outline fonts, which this
// help does not mention.
constexpr OptionRule convert_options[] = {
    output_format_option,
    {"from", "F", "SOURCE's format (default: from its bytes, else its ending)"},
    {"encoding", "NAME",
     "the code page of whichever side has codes, as iconv names\n"
     "it (default: the page the font names, else ISO-8859-1)"},
    {"size", "N", "the strike of N pixels, of a font with several"},
    {"face", "N", "face N (from 0), of a file with several"},
    {"cell", "WxH", "the cell of raw rows or of a sheet without its text chunks"},
    {"first", "CODE", "the code of the first glyph of raw rows or such a sheet"},
    {"clip", nullptr,
     "cut ink outside a glyph's advance where OUT's glyphs have\n"
     "no offsets (VTB, VTM, PSF, .hex, raw, .fnt) instead of\n"
     "widening the glyph, or the cell, to hold it; and ink past\n"
     "a PSF's or raw cell's rows instead of growing them"},
};

// The initialisers are positional: name, summary, usage, details, options, notes, formats, run. A
// %s in a summary is filled in only when the row also has a formats filter, so a row that uses it
// must not leave formats null. Each usage string begins with "vtfont " itself, as nothing adds it
// later. Details end without a newline, which print_subcommand_help supplies.
constexpr Subcommand table[] = {
    {"info", "tell what a font file holds and what the tools make of it",
     "vtfont info [--json] FONT...",
     "  For each VTB or VTM file: its glyph set, slot size, file size, pitch,\n"
     "  the range of widths and heights, the baseline drop, the codes without a\n"
     "  glyph, glyphs with ink past their width, whether vtb2vtm converts it and\n"
     "  from which vtzoom factor on glyphs are clipped. For a font of any other\n"
     "  format: its glyph and character counts, the Unicode ranges it covers,\n"
     "  its ascent, descent, pixel size, ink heights, advances and spacing.",
     info_options, "  Exit status 1 when any file is refused, after reporting the others.", nullptr,
     info_command},
    {"chart", "draw every glyph of a font on a labelled grid as a PNG",
     "vtfont chart FONT OUT.png [--scale N] [--columns N] [--range R,...] [--size N] [--face N]",
     "  One cell a code, its hexadecimal code above it, the baseline as a faint\n"
     "  line and a tick at the glyph's width. FONT is a VTB or VTM font or any\n"
     "  font import reads; one of more than 256 characters is charted from its\n"
     "  first 256: --range U+0100-U+01FF (say) draws others.",
     chart_options, "  OUT.png - writes the PNG to standard output.", nullptr, chart_command},
    {"render", "draw a text in a font as a PNG, as a program would draw it",
     "vtfont render FONT TEXT OUT.png [--colour N] [--background N] [--spacing N] [--scale N] "
     "[--encoding NAME] [--size N] [--face N]",
     "  TEXT is UTF-8; newlines and \\n start new lines, one font height apart.\n"
     "  \\c<N> selects colour N, \\_ switches underlining, \\\\ is a backslash.\n"
     "  FONT is a VTB or VTM font or any font import reads. A character the font\n"
     "  has no glyph for is drawn as nothing, with a warning naming it.",
     render_options, "  OUT.png - writes the PNG to standard output.", nullptr, render_command},
    {"import", "make a VTB font of a %s font",
     "vtfont import SOURCE OUT.vtb [--encoding NAME] [--glyphs 96|256] [--size N] [--face N] "
     "[--format F]",
     "  Reads BDF and PCF and the bitmap strikes of OpenType/TrueType files\n"
     "  through FreeType, and Windows .fnt and .fon, PSF and GNU Unifont .hex\n"
     "  files itself, each also compressed (.gz, .Z). Every image stands on the\n"
     "  font's bottom line; ink outside a glyph's advance widens the glyph.",
     import_options, "", imported_format, import_command},
    {"export", "write a VTB or VTM font as %s",
     "vtfont export FONT OUT [--format F] [--encoding NAME] [--name NAME]",
     "  The format from OUT's ending unless --format names it; OUT ending in\n"
     "  .gz after it is compressed with gzip.",
     export_options, "", exported_format, export_command},
    {"scale", "scale a font of any format by any factor on each axis, keeping its strokes even",
     "vtfont scale SOURCE OUT FACTOR [--format F] [--method M] [--report] [--size N]",
     "  FACTOR is a percentage (150), a fraction (3/2), or one of them for each\n"
     "  axis (200x150: width, then height), 10 to 1000 per cent on each axis.\n"
     "  The origin and the baseline stay on whole pixels; ascent, descent, pixel\n"
     "  size, cap and x-height scale by their axis, advances to round(factor x\n"
     "  advance), so a monospaced font stays monospaced. SOURCE is any font\n"
     "  import reads, or a VTB or VTM font; OUT's ending names its format\n"
     "  unless --format does.\n"
     "  Methods:\n"
     "    area     each pixel inked where the source's ink covers half of it\n"
     "    even     step tables per glyph that give every stem width one width\n"
     "    nearest  vtzoom's own step tables, exactly vtzoom's pixels\n"
     "    smooth   Scale2x/Scale3x, for 200, 300, 400, 600, ... on both axes;\n"
     "             a glyph whose strokes or holes it would change is copied",
     scale_options, "", scale_output_format, scale_command},
    {"convert", "write a font of any format the table reads as %s",
     "vtfont convert SOURCE OUT [--format F] [--from F] [--encoding NAME] [--size N] [--face N] "
     "[--cell WxH] [--first CODE] [--clip]",
     "  Every glyph the target holds is kept; a line on standard error says how\n"
     "  many were left out and why, for each reason. SOURCE may be a VTB or VTM\n"
     "  font. A proportional font to a fixed-cell target is refused: make one\n"
     "  cell with vtb2vtm first. A JIS, KSC or GB font's two-byte codes become\n"
     "  characters through iconv's EUC-JP, EUC-KR or GB2312 table.",
     convert_options, "", scale_output_format, convert_command},
};

}  // namespace

// The span refers to the static table, so a pointer to one of its rows stays valid for the whole
// run and may be kept by the caller.
std::span<const Subcommand> subcommands() { return table; }

const char* subcommand_usage(const Subcommand& subcommand) { return subcommand.usage; }

// Works on a copy, since the row is constant. For import, "%s" is found at index 21 of "make a VTB
// font of a %s font", and those two characters give way to the labels of the formats that
// imported_format accepts. Only the first %s is replaced.
std::string subcommand_summary(const Subcommand& subcommand) {
    std::string summary = subcommand.summary;
    const size_t at = summary.find("%s");
    // Both tests are needed: scale has a filter but no %s in its summary, and replace() at npos
    // would throw std::out_of_range; info, chart and render have no filter to hand to format_list.
    if (subcommand.formats && at != std::string::npos)
        summary.replace(at, 2, format_list(subcommand.formats, FormatShown::labels, " or "));
    return summary;
}

// Calls wanted without testing it, so a row's null formats must be caught before this, as
// print_subcommand_help does. When no format passes, the result is the heading alone. Rows keep
// the order of font_formats().
std::string format_lines(bool (*wanted)(const FontFormat& format)) {
    std::string lines = "  Formats:\n";
    for (const FontFormat& format : font_formats()) {
        if (!wanted(format)) continue;
        std::string name = format.name, endings = format.endings;
        // Pads to a column 6 wide, but to at least one space: a name of 3 characters becomes 6,
        // one of 5 also 6, one of 8 becomes 9 and pushes the rest of its line right instead of
        // running into the endings.
        name.resize(std::max<size_t>(name.size() + 1, 6), ' ');
        // The same rule with a column of 11: endings of 10 characters or fewer line up, and longer
        // ones still get one space before the description.
        endings.resize(std::max<size_t>(endings.size() + 1, 11), ' ');
        lines += "    " + name + endings + format.description + "\n";
    }
    return lines;
}

// Prints to standard output in a fixed order: usage, details, options, formats, notes. The return
// value serves as the exit status of "vtfont help NAME", so asking for help counts as success.
int print_subcommand_help(const Subcommand& subcommand) {
    std::printf("usage: %s\n%s\n%s", subcommand.usage, subcommand.details,
                option_lines(subcommand.options).c_str());
    // The text goes through "%s" and not as the format string itself, so that a percent sign in a
    // format's description is printed as it is.
    if (subcommand.formats) std::printf("%s", format_lines(subcommand.formats).c_str());
    // Looks at the first character of notes without a null test, so a row with nothing to say
    // needs an empty string there; a null is allowed only for formats.
    if (*subcommand.notes) std::printf("%s\n", subcommand.notes);
    return 0;
}

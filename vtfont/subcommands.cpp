#include "vtfont/subcommands.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr Subcommand table[] = {
    {"info", "tell what a font file holds and what the tools make of it",
     "vtfont info [--json] FONT...",
     "  For each VTB or VTM file: its glyph set, slot size, file size, pitch,\n"
     "  the range of widths and heights, the baseline drop, the codes without a\n"
     "  glyph, glyphs with ink past their width, whether vtb2vtm converts it and\n"
     "  from which vtzoom factor on glyphs are clipped.\n"
     "  --json   one JSON object a file instead of text\n"
     "  Exit status 1 when any file is refused, after reporting the others.",
     info_command},
    {"chart", "draw every glyph of a font on a labelled grid as a PNG",
     "vtfont chart FONT OUT.png [--scale N] [--columns N]",
     "  One cell a code, its hexadecimal code above it, the baseline as a faint\n"
     "  line and a tick at the glyph's width.\n"
     "  --scale N     every pixel N x N (1 to 8; default the largest of 1 to 4\n"
     "                that keeps the picture within 1600 pixels wide)\n"
     "  --columns N   codes a row (1 to 64, default 16)\n"
     "  OUT.png - writes the PNG to standard output.",
     chart_command},
    {"render", "draw a text in a font as a PNG, as a program would draw it",
     "vtfont render FONT TEXT OUT.png [--colour N] [--background N] [--spacing N] [--scale N] "
     "[--encoding NAME]",
     "  TEXT is UTF-8; newlines start new lines, one font height apart.\n"
     "  \\c<N> selects colour N, \\_ switches underlining, \\\\ is a backslash.\n"
     "  --colour N       0 to 15, default 15\n"
     "  --background N   0 to 15, default 0\n"
     "  --spacing N      pixels after every glyph, 0 to 64, default 0\n"
     "  --scale N        every pixel N x N, 1 to 8, default 1\n"
     "  --encoding NAME  the font's codes as iconv names them, default ISO-8859-1\n"
     "                   (CP437 with its symbols at 1..31, as vtfont import)\n"
     "  OUT.png - writes the PNG to standard output.",
     render_command},
    {"import", "make a VTB font of a BDF, PCF, .fon/.fnt, .otb, PSF or .hex font",
     "vtfont import SOURCE OUT.vtb [--encoding NAME] [--glyphs 96|256] [--size N] [--face N]",
     "  Reads BDF and PCF (also .gz and .Z), Windows .fon/.fnt and the bitmap\n"
     "  strikes of OpenType/TrueType files through FreeType, and PSF (also .gz)\n"
     "  and GNU Unifont .hex files itself. Every image stands on the font's\n"
     "  bottom line; ink outside a glyph's advance widens the glyph.\n"
     "  --encoding NAME  the code page OUT's codes stand for, as iconv names it\n"
     "                   (default ISO-8859-1; CP437 with its symbols at 1..31)\n"
     "                   for a font that names its glyphs by Unicode; a font\n"
     "                   with only its own codes keeps them\n"
     "  --glyphs 96|256  codes 32..127 or 0..255 (default 256 when the font has\n"
     "                   a glyph outside 32..127)\n"
     "  --size N         the strike of N pixels, of a font with several\n"
     "  --face N         face N (from 0), of a file with several",
     import_command},
    {"export", "write a VTB or VTM font as BDF, PSF, .hex or bitmap-only OpenType",
     "vtfont export FONT OUT [--format bdf|psf|psf1|hex|otb] [--encoding NAME] [--name NAME]",
     "  The format from OUT's ending (.bdf, .psf, .psf.gz, .hex, .otb) unless\n"
     "  --format names it.\n"
     "  --format F       bdf (X11, FontForge), psf or psf1 (the console; fixed\n"
     "                   pitch only), hex (GNU Unifont; 8 or 16 wide, at most\n"
     "                   14 rows above the baseline and 2 below), otb (desktop\n"
     "                   programs)\n"
     "  --encoding NAME  the character each code stands for, as iconv names the\n"
     "                   code page (default ISO-8859-1; CP437 with its symbols)\n"
     "  --name NAME      the family name (default FONT's name without extension)",
     export_command},
};

}  // namespace

std::span<const Subcommand> subcommands() { return table; }

const char* subcommand_usage(const char* name) {
    for (const Subcommand& subcommand : table)
        if (std::strcmp(subcommand.name, name) == 0) return subcommand.usage;
    return "";
}

int print_subcommand_help(const char* name) {
    for (const Subcommand& subcommand : table)
        if (std::strcmp(subcommand.name, name) == 0)
            std::printf("usage: %s\n%s\n", subcommand.usage, subcommand.details);
    return 0;
}

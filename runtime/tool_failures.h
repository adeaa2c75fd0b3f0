#pragma once
// The failures both tools meet in the same way: their line on standard
// output, the reason on standard error, exit status 1; and why a font was
// refused, which vtfont says as they do.

#include <string>

// "This program requires VGA.", with the display adapter that was chosen.
[[noreturn]] void exit_without_vga();

// Why the font loader refused the file: its own reason, unless the bytes
// show another format, where a header that is no VTB font's would only
// miscount bytes ("it is a PCF font, not a VTB font: `vtfont import` makes
// one").
std::string refused_font_reason(const char* font_name);

// "Error opening font file NAME." with the name as given and the loader's
// reason ("vtzoom: in.vtb: No such file or directory").
[[noreturn]] void exit_font_refused(const char* font_name);

// The tool's message about its output (a printf format taking the name) and
// errno's reason: "vtzoom: OUT.VTB: Permission denied".
[[noreturn]] void exit_output_failed(const char* format, const std::string& output_name);

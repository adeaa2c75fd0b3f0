/*
 * Turns a failure into a reason and a last message: each exit function hands the reason to
 * explain_failure first, since exit_with_message does not return. The reason for a refused font
 * comes either from the file's recognised format or from the loader's stored refusal.
 */
#include "runtime/tool_failures.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "fontlib/font_refusal.h"
#include "fontlib/font_state.h"
#include "runtime/exit.h"
#include "runtime/other_format.h"

void exit_without_vga() {
    const char* adapter = std::getenv("VTFONT_ADAPTER");
    // An unset variable is printed as empty, as a null pointer for %s is undefined.
    explain_failure("the display adapter (VTFONT_ADAPTER=%s) has no 640 x 480 16-colour mode",
                    adapter ? adapter : "");
    exit_with_message("This program requires VGA.");
}

std::string refused_font_reason(const char* font_name) {
    const FontRefusal kind = font_state.refusal.kind;
    // A file that could not be opened or read has no contents to judge, so the loader's reason
    // stands. An empty answer from other_format_reason falls back to it too.
    if (kind != FontRefusal::not_opened && kind != FontRefusal::read_failed)
        if (std::string other = other_format_reason(font_name); !other.empty()) return other;
    return font_refusal_text();
}

void exit_font_refused(const char* font_name) {
    explain_failure("%s: %s", font_name, refused_font_reason(font_name).c_str());
    exit_with_message("Error opening font file %s.", font_name);
}

void exit_output_failed(const char* format, const std::string& output_name) {
    // errno is read here, so callers must come straight from the failed output call.
    explain_failure("%s: %s", output_name.c_str(), std::strerror(errno));
    exit_with_message(format, output_name.c_str());
}

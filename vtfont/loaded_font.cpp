#include "vtfont/loaded_font.h"

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "formats/format_table.h"
#include "runtime/tool_failures.h"
#include "vtfont/command_line.h"
#include "vtfont/source_file.h"

namespace {

// A fresh font library, so that each file gets the first slots.
bool load(const std::string& file) {
    font_reset_state();
    return font_open_file(file.c_str()) != 0;
}

}  // namespace

void load_font_or_fail(const std::string& file) {
    if (!load(file)) work_failure(file, "%s", refused_font_reason(file.c_str()).c_str());
}

bool load_font_or_warn(const std::string& file) {
    if (load(file)) return true;
    work_warning(file, "%s", refused_font_reason(file.c_str()).c_str());
    return false;
}

bool for_the_font_library(const std::string& file) {
    if (format_of_name(file) == &vtb_format()) return true;
    const FontFormat* format = format_of(source_bytes(file), file);
    return !format || format == &vtb_format();
}

#include "vtfont/font_report.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/code_text.h"
#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "fontlib/glyph_lookup.h"
#include "glyph_grid/common_size.h"
#include "glyph_grid/glyph_cell.h"
#include "glyph_grid/tool_geometry.h"
#include "vtfont/source_file.h"

namespace {

// Where a glyph's ink reaches in its image: the rightmost column and the
// topmost row counted from the bottom row; -1 for a glyph without ink.
struct Ink {
    int right = -1;
    int top = -1;
    bool past_width = false;
};

Ink ink_of(const GlyphView& glyph) {
    Ink ink;
    const int stride = glyph_stride(glyph.width);
    // The rightmost ink of a row is in its last byte with ink: the lowest
    // set bit there.
    for (int row = 0; row < glyph.height; ++row)
        for (int b = stride - 1; b >= 0; --b) {
            const unsigned bits = glyph.image[row * stride + b];
            if (bits == 0) continue;
            const int column = 8 * b + 7 - std::countr_zero(bits);
            ink.right = std::max(ink.right, column);
            ink.top = std::max(ink.top, row);
            if (column >= glyph.width) ink.past_width = true;
            break;
        }
    return ink;
}

// vtzoom draws every glyph with its bottom row on row 46 of its cell and
// copies back a window of the scaled cell: a factor clips the ink of the
// cells when the rightmost column or the topmost row (from the cell's top)
// it reaches lies in the part outside that window.
bool clips(int factor, int right, int top) {
    return right >= first_clipped_column(cell_scaling_to(scaled_cell(factor)).clipped, top);
}

std::optional<int> first_clipping_factor(int right, int top) {
    if (right < 0) return std::nullopt;
    for (int factor = 100; factor <= largest_factor; ++factor)
        if (clips(factor, right, top)) return factor;
    return std::nullopt;
}

// "1 code", "3 codes".
std::string counted(size_t count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string code_list(const std::vector<int>& codes) {
    if (codes.empty()) return "none";
    std::string list;
    for (int code : codes) {
        if (!list.empty()) list += ' ';
        list += code_text(code);
    }
    return list;
}

}  // namespace

FontReport report_loaded_font(const std::string& file) {
    FontReport report;
    report.file = file;
    const FontHeader header = font_state.current_header;
    report.full_set = header_full_set(header);
    const auto blocks = font_file_blocks(report.full_set);
    report.first_code = blocks.front().first;
    report.last_code = blocks.back().last;
    report.row_bytes = header_row_bytes(header);
    report.slot_rows = header.slot_rows;
    report.slot_bytes = header_slot_bytes(header);
    struct stat status;
    if (names_standard_stream(file))
        report.file_bytes = standard_input_bytes().size();
    else if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        report.file_bytes = static_cast<uint64_t>(status.st_size);
    const uint64_t used = 2 + uint64_t{block_bytes(header)} * block_count(report.full_set);
    report.trailing_bytes = report.file_bytes > used ? report.file_bytes - used : 0;

    // Widths are those of the glyphs that are not empty; heights those of
    // every glyph with a size, since a glyph of width 0 may have rows.
    report.min_width = report.min_height = 255;
    int cell_right = -1, cell_top = -1;  // the ink vtzoom's cells hold, over all glyphs
    std::optional<int> pitch;            // the width of every glyph that is not empty
    for (int code = report.first_code; code <= report.last_code; ++code) {
        const GlyphView glyph = font_glyph(static_cast<uint8_t>(code));
        if (glyph.width == 0) report.empty_codes.push_back(code);
        if (glyph.width > 0) {
            report.fixed_pitch = !pitch || (report.fixed_pitch && *pitch == glyph.width);
            pitch = glyph.width;
            report.min_width = std::min<int>(report.min_width, glyph.width);
            report.max_width = std::max<int>(report.max_width, glyph.width);
        }
        if (glyph.width > 0 || glyph.height > 0) {
            report.min_height = std::min<int>(report.min_height, glyph.height);
            if (glyph.height > report.max_height) {
                report.max_height = glyph.height;
                report.tallest_code = code;
            }
        }
        const Ink ink = ink_of(glyph);
        if (ink.past_width) report.ink_past_width_codes.push_back(code);
        if (code == 65) report.glyph_65_has_ink = ink.right >= 0;
        if (code != escape_code && ink.right >= 0) {
            cell_right = std::max(cell_right, std::min(ink.right, cell_width - 1));
            cell_top = std::max(cell_top, std::min(ink.top, cell_height - 2));
        }
    }
    if (report.max_width == 0) report.min_width = 0;
    if (report.max_height == 0) report.min_height = 0;
    const CommonSize common = current_font_common_size();
    report.common_width = common.width;
    report.common_height = common.height;
    report.converts = common_size_converts(common);
    report.baseline_drop = font_baseline_drop();
    // Cell row 46 holds a glyph's bottom row, so its ink row r from the bottom
    // lies on cell row 46 - r.
    report.clipped_from_factor =
        first_clipping_factor(cell_right, cell_top < 0 ? cell_height : 46 - cell_top);
    return report;
}

std::string report_text(const FontReport& r) {
    std::string text = r.file + "\n";
    auto line = [&text](const char* label, const std::string& value) {
        char start[32];
        std::snprintf(start, sizeof start, "  %-16s", label);
        text += start + value + "\n";
    };
    line("glyphs:", std::to_string(r.full_set ? 256 : 96) + " (codes " + code_text(r.first_code) +
                        " to " + code_text(r.last_code) + ")");
    line("slots:", std::to_string(r.row_bytes) + " bytes a row x " + std::to_string(r.slot_rows) +
                       " rows = " + std::to_string(r.slot_bytes) + " bytes");
    line("file:", std::to_string(r.file_bytes) + " bytes, " + std::to_string(r.trailing_bytes) +
                      " after the last block");
    std::string pitch = "proportional";
    if (r.max_width == 0)
        pitch = "none, every code is empty";
    else if (r.fixed_pitch)
        pitch =
            "fixed, every glyph " + std::to_string(r.max_width) + " wide" +
            (r.empty_codes.empty() ? "" : " (" + counted(r.empty_codes.size(), "code") + " empty)");
    line("pitch:", pitch);
    line("widths:", std::to_string(r.min_width) + " to " + std::to_string(r.max_width));
    line("heights:", std::to_string(r.min_height) + " to " + std::to_string(r.max_height) +
                         ", tallest " + code_text(r.tallest_code));
    line("baseline drop:", std::to_string(r.baseline_drop) + " rows, from glyph 0x41" +
                               (r.glyph_65_has_ink ? "" : " (which has no ink)"));
    line("empty codes:", code_list(r.empty_codes));
    line("ink past width:", code_list(r.ink_past_width_codes));
    line("vtb2vtm:", std::string(r.converts ? "converts, " : "refuses, ") + "common size " +
                         std::to_string(r.common_width) + " x " + std::to_string(r.common_height) +
                         " (at most " + std::to_string(largest_converted_width) + " x " +
                         std::to_string(largest_converted_height) + ")");
    line("vtzoom:", r.clipped_from_factor
                        ? "glyphs clipped from factor " + std::to_string(*r.clipped_from_factor)
                        : "no glyph clipped up to factor " + std::to_string(largest_factor));
    return text;
}

std::string report_json(const FontReport& r) {
    nlohmann::ordered_json json = {
        {"file", r.file},
        {"glyphs", r.full_set ? 256 : 96},
        {"first_code", r.first_code},
        {"last_code", r.last_code},
        {"row_bytes", r.row_bytes},
        {"slot_rows", r.slot_rows},
        {"slot_bytes", r.slot_bytes},
        {"file_bytes", r.file_bytes},
        {"trailing_bytes", r.trailing_bytes},
        {"fixed_pitch", r.fixed_pitch},
        {"min_width", r.min_width},
        {"max_width", r.max_width},
        {"min_height", r.min_height},
        {"max_height", r.max_height},
        {"tallest_code", r.tallest_code},
        {"baseline_drop", r.baseline_drop},
        {"glyph_65_has_ink", r.glyph_65_has_ink},
        {"empty_codes", r.empty_codes},
        {"ink_past_width_codes", r.ink_past_width_codes},
        {"vtb2vtm",
         {{"converts", r.converts}, {"width", r.common_width}, {"height", r.common_height}}},
        {"vtzoom_clipped_from_factor", nullptr},
    };
    if (r.clipped_from_factor) json["vtzoom_clipped_from_factor"] = *r.clipped_from_factor;
    return json.dump();
}

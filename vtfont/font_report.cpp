#include "vtfont/font_report.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "fontlib/glyph_cell.h"
#include "fontlib/glyph_lookup.h"
#include "vbuf/vbuf.h"

namespace {

// The factors vtzoom works with.
constexpr int largest_factor = 1848;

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

// vtzoom draws every glyph with its bottom row on row 46 of a 64 x 48 cell
// and copies back the scaled image's bottom-left 64 x 48 pixels: a factor
// clips the ink of a cell reaching column `right` or row `top` (from the
// cell's top) when their scaled copies fall outside that window.
bool clips(int factor, int right, int top) {
    const auto scaled_width = static_cast<int16_t>(factor * 16 / 25);
    const auto scaled_height = static_cast<int16_t>(factor * 12 / 25);
    if (scaled_width > cell_width &&
        right >= vbuf_source_index(cell_width, scaled_width, cell_width))
        return true;
    const int window_top = scaled_height - cell_height;
    return window_top > 0 && top <= vbuf_source_index(cell_height, scaled_height,
                                                      static_cast<int16_t>(window_top - 1));
}

std::optional<int> first_clipping_factor(int right, int top) {
    if (right < 0) return std::nullopt;
    for (int factor = 100; factor <= largest_factor; ++factor)
        if (clips(factor, right, top)) return factor;
    return std::nullopt;
}

std::string hex_code(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

std::string code_list(const std::vector<int>& codes) {
    if (codes.empty()) return "none";
    std::string list;
    for (int code : codes) {
        if (!list.empty()) list += ' ';
        list += hex_code(code);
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
    if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        report.file_bytes = static_cast<uint64_t>(status.st_size);
        const uint64_t used = 2 + uint64_t{block_bytes(header)} * block_count(report.full_set);
        report.trailing_bytes = report.file_bytes > used ? report.file_bytes - used : 0;
    }

    report.min_width = report.min_height = 255;
    int cell_right = -1, cell_top = -1;  // the ink vtzoom's cells hold, over all glyphs
    bool first = true;
    int first_width = 0;
    report.fixed_pitch = true;
    for (int code = report.first_code; code <= report.last_code; ++code) {
        const GlyphView glyph = font_glyph(static_cast<uint8_t>(code));
        if (first) first_width = glyph.width;
        first = false;
        if (glyph.width != first_width) report.fixed_pitch = false;
        if (glyph.width == 0) {
            report.empty_codes.push_back(code);
            continue;
        }
        report.min_width = std::min<int>(report.min_width, glyph.width);
        report.max_width = std::max<int>(report.max_width, glyph.width);
        report.min_height = std::min<int>(report.min_height, glyph.height);
        if (glyph.height > report.max_height) {
            report.max_height = glyph.height;
            report.tallest_code = code;
        }
        const Ink ink = ink_of(glyph);
        if (ink.past_width) report.ink_past_width_codes.push_back(code);
        if (code == 65) report.glyph_65_has_ink = ink.right >= 0;
        if (code != escape_code) {
            report.common_width = std::max<int>(report.common_width, glyph.width);
            report.common_height = std::max<int>(report.common_height, glyph.height);
            if (ink.right >= 0) {
                cell_right = std::max(cell_right, std::min(ink.right, cell_width - 1));
                cell_top = std::max(cell_top, std::min(ink.top, cell_height - 2));
            }
        }
    }
    if (report.max_width == 0) report.min_width = report.min_height = 0;
    report.baseline_drop = font_baseline_drop();
    report.converts = report.common_width >= 1 && report.common_width <= 63 &&
                      report.common_height >= 1 && report.common_height <= 47;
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
    line("glyphs:", std::to_string(r.full_set ? 256 : 96) + " (codes " + hex_code(r.first_code) +
                        " to " + hex_code(r.last_code) + ")");
    line("slots:", std::to_string(r.row_bytes) + " bytes a row x " + std::to_string(r.slot_rows) +
                       " rows = " + std::to_string(r.slot_bytes) + " bytes");
    line("file:", std::to_string(r.file_bytes) + " bytes, " + std::to_string(r.trailing_bytes) +
                      " after the last block");
    line("pitch:", r.fixed_pitch ? "fixed, every glyph " + std::to_string(r.max_width) + " wide"
                                 : "proportional");
    line("widths:", std::to_string(r.min_width) + " to " + std::to_string(r.max_width));
    line("heights:", std::to_string(r.min_height) + " to " + std::to_string(r.max_height) +
                         ", tallest " + hex_code(r.tallest_code));
    line("baseline drop:", std::to_string(r.baseline_drop) + " rows, from glyph 0x41" +
                               (r.glyph_65_has_ink ? "" : " (which has no ink)"));
    line("empty codes:", code_list(r.empty_codes));
    line("ink past width:", code_list(r.ink_past_width_codes));
    line("vtb2vtm:", std::string(r.converts ? "converts, " : "refuses, ") + "common size " +
                         std::to_string(r.common_width) + " x " + std::to_string(r.common_height) +
                         " (at most 63 x 47)");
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

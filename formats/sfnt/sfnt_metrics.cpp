#include "formats/sfnt/sfnt_metrics.h"

#include <algorithm>
#include <numeric>

namespace {

int widest(const FontMetrics& m) {
    return m.advances.empty() ? 0 : *std::max_element(m.advances.begin(), m.advances.end());
}

// A length in pixels as font units.
int units(const FontMetrics& m, int pixels) { return pixels * m.units_per_pixel; }

int em(const FontMetrics& m) { return units(m, m.ppem); }

}  // namespace

SfntTable head_table(const FontMetrics& m) {
    // Baseline at y = 0, left edges at x = 0, sizes in whole pixels.
    constexpr int flags = 0x0001 | 0x0002 | 0x0008;
    std::vector<uint8_t> out;
    put_big16(out, 1);  // majorVersion
    put_big16(out, 0);
    put_big32(out, 0x00010000);  // fontRevision 1.0
    put_big32(out, 0);           // checkSumAdjustment
    put_big32(out, 0x5F0F3CF5);  // magicNumber
    put_big16(out, flags);
    put_big16(out, em(m));
    for (int i = 0; i < 4; ++i) put_big32(out, 0);  // created and modified: left 0 for equal bytes
    put_big16(out, 0);                              // xMin
    put_big16(out, -units(m, m.descent));           // yMin
    put_big16(out, units(m, widest(m)));            // xMax
    put_big16(out, units(m, m.ascent));             // yMax
    put_big16(out, 0);                              // macStyle
    put_big16(out, m.ppem);                         // lowestRecPPEM
    put_big16(out, 2);  // fontDirectionHint: left to right, neutrals too
    put_big16(out, 0);  // indexToLocFormat
    put_big16(out, 0);  // glyphDataFormat
    return {sfnt_tag("head"), out};
}

SfntTable hhea_table(const FontMetrics& m) {
    std::vector<uint8_t> out;
    put_big16(out, 1);
    put_big16(out, 0);
    put_big16(out, units(m, m.ascent));
    put_big16(out, -units(m, m.descent));
    put_big16(out, 0);  // lineGap
    put_big16(out, units(m, widest(m)));
    put_big16(out, 0);                    // minLeftSideBearing
    put_big16(out, 0);                    // minRightSideBearing
    put_big16(out, units(m, widest(m)));  // xMaxExtent
    put_big16(out, 1);                    // caretSlopeRise: upright
    put_big16(out, 0);
    put_big16(out, 0);  // caretOffset
    for (int i = 0; i < 4; ++i) put_big16(out, 0);
    put_big16(out, 0);  // metricDataFormat
    put_big16(out, static_cast<int64_t>(m.advances.size()));
    return {sfnt_tag("hhea"), out};
}

SfntTable hmtx_table(const FontMetrics& m) {
    std::vector<uint8_t> out;
    for (const int advance : m.advances) {
        put_big16(out, units(m, advance));
        put_big16(out, 0);  // left side bearing
    }
    return {sfnt_tag("hmtx"), out};
}

SfntTable maxp_table(const FontMetrics& m) {
    std::vector<uint8_t> out;
    put_big32(out, 0x00005000);
    put_big16(out, static_cast<int64_t>(m.advances.size()));
    return {sfnt_tag("maxp"), out};
}

SfntTable os2_table(const FontMetrics& m) {
    // Average of the glyphs that have an advance.
    const auto inked =
        std::count_if(m.advances.begin(), m.advances.end(), [](int a) { return a > 0; });
    const int average = inked == 0 ? 0
                                   : std::accumulate(m.advances.begin(), m.advances.end(), 0) *
                                         m.units_per_pixel / static_cast<int>(inked);
    constexpr int regular = 0x0040;
    const int script = em(m) * 2 / 3;
    std::vector<uint8_t> out;
    put_big16(out, 4);  // version
    put_big16(out, average);
    put_big16(out, 400);                            // usWeightClass: regular
    put_big16(out, 5);                              // usWidthClass: medium
    put_big16(out, 0);                              // fsType: installable
    put_big16(out, script);                         // ySubscriptXSize
    put_big16(out, script);                         // ySubscriptYSize
    put_big16(out, 0);                              // ySubscriptXOffset
    put_big16(out, em(m) / 8);                      // ySubscriptYOffset, downwards
    put_big16(out, script);                         // ySuperscriptXSize
    put_big16(out, script);                         // ySuperscriptYSize
    put_big16(out, 0);                              // ySuperscriptXOffset
    put_big16(out, units(m, m.ascent) / 2);         // ySuperscriptYOffset
    put_big16(out, m.units_per_pixel);              // yStrikeoutSize: one row
    put_big16(out, units(m, m.ascent / 3));         // yStrikeoutPosition
    put_big16(out, 0);                              // sFamilyClass
    for (int i = 0; i < 10; ++i) put8(out, 0);      // panose: any
    for (int i = 0; i < 4; ++i) put_big32(out, 0);  // ulUnicodeRange
    for (int i = 0; i < 4; ++i) put8(out, ' ');     // achVendID: none registered
    put_big16(out, regular);
    put_big16(out, std::min(m.first_character, 0xFFFF));
    put_big16(out, std::min(m.last_character, 0xFFFF));
    put_big16(out, units(m, m.ascent));    // sTypoAscender
    put_big16(out, -units(m, m.descent));  // sTypoDescender
    put_big16(out, 0);                     // sTypoLineGap
    put_big16(out, units(m, m.ascent));    // usWinAscent
    put_big16(out, units(m, m.descent));   // usWinDescent
    put_big32(out, 0);                     // ulCodePageRange1
    put_big32(out, 0);                     // ulCodePageRange2
    put_big16(out, 0);                     // sxHeight: not measured
    put_big16(out, 0);                     // sCapHeight: not measured
    put_big16(out, 0);                     // usDefaultChar: .notdef
    put_big16(out, ' ');                   // usBreakChar
    put_big16(out, 0);                     // usMaxContext: no layout features
    return {sfnt_tag("OS/2"), out};
}

SfntTable post_table(const FontMetrics& m) {
    std::vector<uint8_t> out;
    put_big32(out, 0x00030000);
    put_big32(out, 0);  // italicAngle
    // The underline's centre: one row right under the baseline.
    put_big16(out, -m.units_per_pixel / 2);
    put_big16(out, m.units_per_pixel);
    put_big32(out, m.fixed_pitch ? 1 : 0);
    for (int i = 0; i < 4; ++i) put_big32(out, 0);  // memory use: unknown
    return {sfnt_tag("post"), out};
}

#include "fontscale/font_scale.h"

#include <gtest/gtest.h>

#include "fontscale/glyph_shape.h"
#include "testing/bitmap_font_fixtures.h"

namespace {

ScaleFactor factor_of(const char* text) { return *parse_scale_factor(text).factor; }

// A 1-pixel vertical stem at each column phase, a 2-pixel one, and a
// 1-row bar at each row phase: what a scaling by a step table makes uneven.
BitmapFont stems_font() {
    SourcePicture picture{.ascent = 8, .descent = 2, .glyphs = {}};
    for (int phase = 0; phase < 4; ++phase) {
        std::vector<std::string> rows(6, std::string(static_cast<size_t>(phase), '.') + "#");
        picture.glyphs.push_back({uint32_t('a' + phase), 6, 0, 0, rows});
        picture.glyphs.push_back({uint32_t('A' + phase), 6, 0, phase, {"#####"}});
    }
    picture.glyphs.push_back({'|', 6, 1, 0, std::vector<std::string>(6, "##")});
    return bitmap_font_of(picture);
}

BitmapFont counter_font() {
    return bitmap_font_of(
        SourcePicture{.ascent = 8,
                      .descent = 2,
                      .glyphs = {{'o', 6, 0, 0, {".###.", "#...#", "#...#", ".###."}},
                                 {'e', 6, 1, 0, {"###", "#.#", "###", "#.."}},
                                 {'x', 6, 0, 0, {"#.#", ".#.", "#.#"}}}});
}

double worse_share(const ScaledFont& scaled) { return worse_uneven_share(scaled.report); }

}  // namespace

// What each method exists for: area is even where the factor's halves fall
// on whole pixels, even where they don't; the step tables of nearest are
// not; the default takes the even one.
TEST(FontScale, OneSourceStemWidthGivesOneOutputWidth) {
    const BitmapFont font = stems_font();
    struct Case {
        const char* factor;
        ScaleMethod method;
        bool even;
    };
    for (const Case& c :
         {Case{"150", ScaleMethod::area, true}, Case{"250", ScaleMethod::area, true},
          Case{"125", ScaleMethod::area, false}, Case{"125", ScaleMethod::even, true},
          Case{"175", ScaleMethod::even, true}, Case{"150", ScaleMethod::even, true},
          Case{"150", ScaleMethod::nearest, false}, Case{"125", ScaleMethod::automatic, true},
          Case{"175", ScaleMethod::automatic, true},
          Case{"150x250", ScaleMethod::automatic, true}}) {
        const ScaledFont scaled = scale_font(font, factor_of(c.factor), c.method);
        EXPECT_EQ(worse_share(scaled) == 0.0, c.even)
            << c.factor << " " << static_cast<int>(c.method) << "\n"
            << report_text(scaled.report);
    }
    EXPECT_EQ(scale_font(font, factor_of("125"), ScaleMethod::automatic).method, ScaleMethod::even);
    EXPECT_EQ(scale_font(font, factor_of("150"), ScaleMethod::automatic).method, ScaleMethod::area);
}

TEST(FontScale, EveryMethodKeepsStrokesHolesAndTheBaseline) {
    const BitmapFont font = counter_font();
    struct Case {
        const char* factor;
        ScaleMethod method;
    };
    for (const Case& c : {Case{"125", ScaleMethod::even}, Case{"150", ScaleMethod::area},
                          Case{"175", ScaleMethod::automatic}, Case{"250", ScaleMethod::area},
                          Case{"200x300", ScaleMethod::even}, Case{"200", ScaleMethod::smooth},
                          Case{"600", ScaleMethod::smooth}}) {
        const ScaledFont scaled = scale_font(font, factor_of(c.factor), c.method);
        EXPECT_EQ(scaled.report.shape_changed, 0) << c.factor << "\n" << report_text(scaled.report);
        EXPECT_EQ(scaled.report.off_rows, 0) << c.factor << "\n" << report_text(scaled.report);
        for (size_t g = 0; g < font.glyphs.size(); ++g)
            EXPECT_EQ(glyph_shape(grid_of_glyph(scaled.font.glyphs[g])),
                      glyph_shape(grid_of_glyph(font.glyphs[g])))
                << c.factor << " glyph " << g;
    }
}

// The frame scales by each axis's own factor, halves away from zero; ink
// keeps its place relative to the origin, also left of it and below the
// baseline.
TEST(FontScale, TheFrameScalesByEachAxis) {
    BitmapFont font = bitmap_font_of(
        SourcePicture{.ascent = 7,
                      .descent = 3,
                      .glyphs = {{'.', 5, -1, -2, {"#"}}, {'-', 5, 0, 0, {"##", "##"}}}});
    font.properties = {{"X_HEIGHT", "5"}, {"PIXEL_SIZE", "10"}, {"COPYRIGHT", "5"}};
    const ScaledFont scaled = scale_font(font, factor_of("250x150"), ScaleMethod::area);
    EXPECT_EQ(scaled.font.ascent, 11);  // 10.5
    EXPECT_EQ(scaled.font.descent, 5);  // 4.5: 16 rows, where 10 x 1.5 is 15
    EXPECT_EQ(scaled.font.pixel_size, 15);
    EXPECT_EQ(scaled.font.spacing, Spacing::monospaced);
    EXPECT_EQ(scaled.font.properties,
              (std::vector<std::pair<std::string, std::string>>{
                  {"X_HEIGHT", "8"}, {"PIXEL_SIZE", "15"}, {"COPYRIGHT", "5"}}));
    // The pixel left of the origin and below the baseline is covered a
    // quarter: not inked.
    EXPECT_EQ(glyph_listing(scaled.font),
              "U+002E code - advance 13 ink -3,-3 3x2 .##/###\n"
              "U+002D code - advance 13 ink 0,0 5x3 #####/#####/#####\n");
}

TEST(FontScale, AMonospacedFontStaysMonospacedAndACellFontInItsCell) {
    BitmapFont font = stems_font();
    font.spacing = Spacing::character_cell;
    for (const char* factor : {"125", "175", "4/3", "50"}) {
        const ScaledFont scaled = scale_font(font, factor_of(factor), ScaleMethod::automatic);
        const int advance = scale_length(6, factor_of(factor).x);
        for (const BitmapGlyph& glyph : scaled.font.glyphs) {
            EXPECT_EQ(glyph.advance, advance) << factor;
            EXPECT_GE(glyph.left, 0) << factor;
            EXPECT_LE(glyph.left + glyph.width, advance) << factor;
            EXPECT_GE(glyph.bottom, -scaled.font.descent) << factor;
            EXPECT_LE(glyph.bottom + glyph.height, scaled.font.ascent) << factor;
        }
    }
}

// Smoothing rounds a diagonal's steps where plain copying leaves blocks.
TEST(FontScale, SmoothFollowsDiagonalsAndTakesOnlyWholeFactorsOfTwoAndThree) {
    const BitmapFont font =
        bitmap_font_of(SourcePicture{.glyphs = {{'/', 4, 0, 0, {"..#", ".#.", "#.."}}}});
    EXPECT_EQ(glyph_listing(scale_font(font, factor_of("200"), ScaleMethod::smooth).font),
              "U+002F code - advance 8 ink 0,0 6x6 ....##/...###/..###./.###../###.../##....\n");
    EXPECT_EQ(scale_method_refusal(ScaleMethod::smooth, factor_of("600")), "");
    for (const char* refused : {"150", "500", "200x300", "100"})
        EXPECT_NE(scale_method_refusal(ScaleMethod::smooth, factor_of(refused)), "") << refused;
    EXPECT_EQ(scale_method_refusal(ScaleMethod::even, factor_of("150")), "");
}

TEST(FontScale, MethodsGoByTheirNames) {
    EXPECT_EQ(scale_method_names(), "area|even|nearest|smooth");
    EXPECT_EQ(scale_method_named("even"), ScaleMethod::even);
    EXPECT_EQ(scale_method_named(""), std::nullopt);
    EXPECT_EQ(scale_method_named("bold"), std::nullopt);
}

// A PSF's glyphs stand on the cell's bottom: the rows under the A become
// the descent, and every glyph keeps its place in the cell.
TEST(FontScale, AFontWithoutABaselineTakesItFromTheLetterA) {
    BitmapFont font =
        bitmap_font_of(SourcePicture{.ascent = 6,
                                     .descent = 0,
                                     .glyphs = {{'A', 4, 0, 2, {".##.", "#..#", "####"}},
                                                {'g', 4, 0, 0, {"###", "..#", "##."}}}});
    baseline_from_letter_a(font);
    EXPECT_EQ(font.ascent, 4);
    EXPECT_EQ(font.descent, 2);
    EXPECT_EQ(glyph_listing(font),
              "U+0041 code - advance 4 ink 0,0 4x3 .##./#..#/####\n"
              "U+0067 code - advance 4 ink 0,-2 3x3 ###/..#/##.\n");
    BitmapFont without_a =
        bitmap_font_of(SourcePicture{.ascent = 6, .descent = 0, .glyphs = {{'g', 4, 0, 0, {"#"}}}});
    baseline_from_letter_a(without_a);
    EXPECT_EQ(without_a.descent, 0);
}

// Without a report a method measures nothing, and scales the same; the
// default still measures what it chooses by, and chooses the same.
TEST(FontScale, TheReportIsFilledOnlyWhenWanted) {
    const BitmapFont font = stems_font();
    for (const ScaleMethod method :
         {ScaleMethod::area, ScaleMethod::even, ScaleMethod::nearest, ScaleMethod::automatic}) {
        const ScaledFont with = scale_font(font, factor_of("125"), method, true);
        const ScaledFont without = scale_font(font, factor_of("125"), method, false);
        EXPECT_EQ(glyph_listing(without.font), glyph_listing(with.font));
        EXPECT_EQ(without.method, with.method);
        EXPECT_EQ(without.report.glyphs, method == ScaleMethod::automatic ? with.report.glyphs : 0);
        EXPECT_EQ(without.report.shape_changed, 0);
    }
}

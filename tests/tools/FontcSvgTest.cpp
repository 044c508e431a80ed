// Single-line SVG fonts read into glyph sources, and fontc building a font or
// a folder of .glyph sources from one, on the tests' own small font.
#include "tools/fontc/CompileFont.h"
#include "tools/fontc/GlyphSource.h"
#include "tools/fontc/SvgFont.h"

#include "base/Errors.h"
#include "pline/Plines.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veska::fontc {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kFixture =
    std::string(VESKA_SOURCE_DIR) + "/tests/tools/fixtures/plotter-font.svg";

const GlyphSource& Glyph(const SvgImport& font, int code) {
    auto it = std::find_if(font.glyphs.begin(), font.glyphs.end(),
                           [&](const GlyphSource& g) { return g.entry == code; });
    if (it == font.glyphs.end()) throw Exception("no glyph " + std::to_string(code));
    return *it;
}

double MinX(const GlyphSource& g) {
    double x = 1e300;
    for (const StrokeSource& s : g.strokes)
        for (const ControlPoint& p : s.points)
            x = std::min(x, p.x);
    return x;
}

TEST(SvgFont, MapsCharactersToCodesAndUnitsToTheGrid) {
    const SvgImport font = ReadSvgFontFile(kFixture);
    std::vector<int> codes;
    for (const GlyphSource& g : font.glyphs)
        codes.push_back(g.entry);
    // T, l, o, i, v, {, and the opening double quote (1251's 147), in code order.
    EXPECT_EQ(codes, (std::vector<int>{84, 105, 108, 111, 118, 123, 147}));

    // The straight line: x-height 300 is our 9, so 400 units are 12; the
    // base line stays at 0 and a letter's ink begins at x = 0.
    const GlyphSource& l = Glyph(font, 'l');
    ASSERT_EQ(l.strokes.size(), 1u);
    EXPECT_EQ(l.strokes[0].kind, StrokeKind::Line);
    ASSERT_EQ(l.strokes[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(l.strokes[0].points[0].x, 0);
    EXPECT_DOUBLE_EQ(l.strokes[0].points[0].y, 0);
    EXPECT_DOUBLE_EQ(l.strokes[0].points[1].y, 12);
    EXPECT_FALSE(l.separate);

    // The curve: a closed loop from its flattened cubics, 0 to 6 wide.
    const GlyphSource& o = Glyph(font, 'o');
    ASSERT_EQ(o.strokes.size(), 1u);
    const auto& loop = o.strokes[0].points;
    EXPECT_GT(loop.size(), 10u);
    EXPECT_DOUBLE_EQ(loop.front().x, loop.back().x);
    EXPECT_DOUBLE_EQ(loop.front().y, loop.back().y);
    double top = 0, right = 0;
    for (const ControlPoint& p : loop) {
        top = std::max(top, p.y);
        right = std::max(right, p.x);
    }
    EXPECT_NEAR(top, 4.5 + 0.75 * 4.5, 0.05); // a cubic's height is 3/4 of its control's
    EXPECT_NEAR(right, 6, 1e-9);

    // The relative path: every point relative to the one before.
    const GlyphSource& v = Glyph(font, 'v');
    ASSERT_EQ(v.strokes.size(), 1u);
    const auto& vp = v.strokes[0].points;
    EXPECT_DOUBLE_EQ(vp[1].x, 1.5);
    EXPECT_DOUBLE_EQ(vp[1].y, 9);
    EXPECT_DOUBLE_EQ(vp[2].y, 0);
    EXPECT_DOUBLE_EQ(vp[3].x, 4.5);
    EXPECT_DOUBLE_EQ(vp.back().x, 6);
    EXPECT_DOUBLE_EQ(vp.back().y, 4.5);
}

TEST(SvgFont, MultiStrokeLettersGetAnExitAndSignsStandApart) {
    const SvgImport font = ReadSvgFontFile(kFixture);
    // i: the body, the dot (a lone moveto), then the pen back to the body's
    // end, where the next letter joins.
    const GlyphSource& i = Glyph(font, 'i');
    ASSERT_EQ(i.strokes.size(), 3u);
    EXPECT_EQ(i.strokes[0].kind, StrokeKind::Line);
    EXPECT_FALSE(i.strokes[0].mark);
    EXPECT_EQ(i.strokes[1].kind, StrokeKind::Dot);
    EXPECT_TRUE(i.strokes[1].mark);
    EXPECT_DOUBLE_EQ(i.strokes[1].points[0].y, 12);
    EXPECT_EQ(i.strokes[2].kind, StrokeKind::Exit);
    EXPECT_DOUBLE_EQ(i.strokes[2].points[0].x, 4.5);
    EXPECT_DOUBLE_EQ(i.strokes[2].points[0].y, 4.5);

    // T stands apart by its code; its two strokes keep a left bearing of 1.5.
    const GlyphSource& t = Glyph(font, 'T');
    ASSERT_EQ(t.strokes.size(), 2u);
    EXPECT_DOUBLE_EQ(MinX(t), 1.5);
    EXPECT_FALSE(t.separate);
    // Signs from code 97 up are never joined.
    EXPECT_TRUE(Glyph(font, '{').separate);
    EXPECT_TRUE(Glyph(font, 147).separate);
    EXPECT_DOUBLE_EQ(MinX(Glyph(font, 147)), 1.5);

    // The font compiles as it comes.
    EXPECT_NO_THROW(CompileFont(font.glyphs));
}

TEST(SvgFont, SkipsWhatTheCodePageCannotHoldAndSaysWhere) {
    const SvgImport font = ReadSvgFontFile(kFixture);
    const std::string name = kFixture + ":";
    ASSERT_EQ(font.skipped.size(), 4u);
    EXPECT_THAT(font.skipped[0], HasSubstr(name + "9: space \" \": control codes and the space"));
    EXPECT_THAT(font.skipped[1],
                HasSubstr(name + "17: germandbls \"\xC3\x9F\": Windows-1251 has no"));
    EXPECT_THAT(font.skipped[2], HasSubstr(name + "18: f_i \"fi\": more than one character"));
    EXPECT_THAT(font.skipped[3], HasSubstr(name + "19: straight-again \"l\": an earlier glyph"));
}

TEST(SvgFont, DeslantAndSmoothOptions) {
    const SvgImport upright = ReadSvgFontFile(kFixture, {0.5, false});
    // l leaned back by half its height: its top moves left by 6, so its foot
    // is now 6 right of its ink's left edge.
    const auto& l = Glyph(upright, 'l').strokes[0].points;
    EXPECT_DOUBLE_EQ(l[0].x, 6);
    EXPECT_DOUBLE_EQ(l[1].x, 0);
    // Smooth: the polyline becomes a curve through the same points, with a
    // corner where it turns sharply (v's points) and none on o's smooth loop.
    const SvgImport smooth = ReadSvgFontFile(kFixture, {0, true});
    const StrokeSource& v = Glyph(smooth, 'v').strokes[0];
    EXPECT_EQ(v.kind, StrokeKind::Curve);
    EXPECT_TRUE(v.points[1].corner);
    EXPECT_TRUE(v.points[2].corner);
    const StrokeSource& o = Glyph(smooth, 'o').strokes[0];
    EXPECT_EQ(o.kind, StrokeKind::Curve);
    EXPECT_TRUE(std::none_of(o.points.begin(), o.points.end(),
                             [](const ControlPoint& p) { return p.corner; }));
}

TEST(SvgFont, BrokenFilesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"<svg><font><glyph unicode='a' d='M 0 0 L 1'/></font>", "f.svg:1: not readable as XML"},
        {"<svg><g/></svg>", "f.svg: no <font> element"},
        {"<svg><font><font-face x-height='-3'/></font></svg>",
         "f.svg: font-face x-height must be a positive number"},
        {"<svg>\n<font>\n<glyph unicode='a' glyph-name='a' d='M 0 0 A 1 1 0 0 0 2 "
         "2'/></font></svg>",
         "f.svg:3: a \"a\": path data at character 7: elliptical arcs"},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            ReadSvgFont(c.text, "f.svg");
        } catch (const Exception& e) {
            message = e.what();
        }
        EXPECT_THAT(message, HasSubstr(c.message)) << c.text;
    }
}

void ExpectSameStrokes(const std::vector<StrokeSource>& back, const std::vector<StrokeSource>& g,
                       const std::string& text) {
    ASSERT_EQ(back.size(), g.size()) << text;
    for (std::size_t s = 0; s < g.size(); ++s) {
        EXPECT_EQ(back[s].kind, g[s].kind) << text;
        EXPECT_EQ(back[s].mark, g[s].mark) << text;
        ASSERT_EQ(back[s].points.size(), g[s].points.size()) << text;
        for (std::size_t k = 0; k < g[s].points.size(); ++k) {
            EXPECT_NEAR(back[s].points[k].x, g[s].points[k].x, 0.0051);
            EXPECT_NEAR(back[s].points[k].y, g[s].points[k].y, 0.0051);
            EXPECT_EQ(back[s].points[k].corner, g[s].points[k].corner) << text;
            EXPECT_EQ(back[s].points[k].bodyFrom, g[s].points[k].bodyFrom) << text;
            EXPECT_EQ(back[s].points[k].bodyTo, g[s].points[k].bodyTo) << text;
        }
    }
}

TEST(GlyphSourceText, FormattedSourcesReadBackAsTheSameStrokes) {
    std::vector<GlyphSource> glyphs = ReadSvgFontFile(kFixture, {0.2, true}).glyphs;
    // And one with every statement the format has: body marks, marks, forms.
    glyphs.push_back(ParseGlyphSource("code 97\n"
                                      "curve 0,4.5 1,6[ 3,9! 5,0 6,2] 8,4.5\n"
                                      "mark dot 3,12\n"
                                      "exit 8,4.5\n"
                                      "form final\n"
                                      "line 0,4.5 2,9 4,0\n"
                                      "form alt\n"
                                      "curve 0,4.5 2,9[ 4,0 5,1]\n"
                                      "mark line 1,10 3,10\n",
                                      "a.glyph"));
    for (const GlyphSource& g : glyphs) {
        const std::string text = FormatGlyphSource(g, "a comment");
        const GlyphSource back = ParseGlyphSource(text, "back.glyph");
        EXPECT_EQ(back.entry, g.entry);
        EXPECT_EQ(back.separate, g.separate);
        ExpectSameStrokes(back.strokes, g.strokes, text);
        ASSERT_EQ(back.forms.size(), g.forms.size()) << text;
        for (std::size_t f = 0; f < g.forms.size(); ++f) {
            EXPECT_EQ(back.forms[f].place, g.forms[f].place) << text;
            ExpectSameStrokes(back.forms[f].strokes, g.forms[f].strokes, text);
        }
    }
}

// fontc itself, as a user runs it.
struct FontcRun {
    int status;
    std::string output;
};

FontcRun Fontc(const std::string& args) {
    const std::string command = "\"" + std::string(VESKA_BIN_DIR) + "/fontc\" " + args + " 2>&1";
    FontcRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe))
        run.output += buf;
    run.status = pclose(pipe);
    return run;
}

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

// The number of vertices of a directory entry in a compiled font.
int EntrySize(const fs::path& font, int code) {
    TPline pline(2);
    pline.LoadFromFile(font.string());
    const double* e = pline.GetVertex(code);
    return static_cast<int>(e[1] - e[0]) + (e[0] + e[1] > 0 ? 1 : 0);
}

TEST(FontcSvg, BuildsAFontFromAnSvgFontAloneOrOverAFolder) {
    const veska::test::TempFolder folder("fontc-svg");
    const fs::path& dir = folder.Path();
    FontcRun run = Fontc("--svg " + Quoted(kFixture) + " " + Quoted(dir / "svg.fon"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("skipped"));
    EXPECT_GT(EntrySize(dir / "svg.fon", 'l'), 1);
    EXPECT_EQ(EntrySize(dir / "svg.fon", 'a'), 0);

    // Over a folder: the SVG font's l replaces the folder's, its a stays, and
    // so does its picture.
    fs::create_directories(dir / "src");
    std::ofstream(dir / "src" / "097.glyph") << "code 97\ncurve 0,4.5 3,9 5,4.5\n";
    std::ofstream(dir / "src" / "108.glyph") << "code 108\nline 0,4.5 9,4.5\n";
    std::ofstream(dir / "src" / "01-p.glyph") << "picture 1\nunits 100\nline 0,0 50,50\n";
    run =
        Fontc(Quoted(dir / "src") + " --svg " + Quoted(kFixture) + " " + Quoted(dir / "both.fon"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("1 pictures"));
    EXPECT_EQ(EntrySize(dir / "both.fon", 'l'), EntrySize(dir / "svg.fon", 'l'));
    EXPECT_GT(EntrySize(dir / "both.fon", 'a'), 2);
}

TEST(FontcSvg, WritesGlyphSourcesThatCompileAndNeverOverwritesThem) {
    const veska::test::TempFolder folder("fontc-glyphs");
    const fs::path& dir = folder.Path();
    FontcRun run = Fontc("--svg " + Quoted(kFixture) + " --smooth --glyphs " + Quoted(dir / "g"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("7 glyphs"));
    std::ifstream in(dir / "g" / "105.glyph");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("# i  U+0069, from plotter-font.svg\ncode 105\n"));
    EXPECT_TRUE(fs::exists(dir / "g" / "147.glyph"));

    run = Fontc(Quoted(dir / "g") + " " + Quoted(dir / "g.fon"));
    EXPECT_EQ(run.status, 0) << run.output;

    std::ofstream(dir / "g" / "105.glyph") << "code 105\nline 0,4.5 1,9\n";
    run = Fontc("--svg " + Quoted(kFixture) + " --glyphs " + Quoted(dir / "g"));
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.output, HasSubstr("exists; converted glyphs go into a folder without them"));
    std::ifstream again(dir / "g" / "105.glyph");
    std::stringstream kept;
    kept << again.rdbuf();
    EXPECT_EQ(kept.str(), "code 105\nline 0,4.5 1,9\n");
}

TEST(FontcSvg, UsageErrorsShowTheUsage) {
    for (const char* args : {"--svg", "--glyphs out", "--smooth src out.fon", "a b c",
                             "--svg f.svg --glyphs out extra", "--svg f.svg --deslant x out.fon"}) {
        FontcRun run = Fontc(args);
        EXPECT_EQ(WEXITSTATUS(run.status), 2) << args;
        EXPECT_THAT(run.output, HasSubstr("usage: fontc")) << args;
    }
    FontcRun missing = Fontc("--svg /nonexistent/f.svg out.fon");
    EXPECT_EQ(WEXITSTATUS(missing.status), 1);
    EXPECT_THAT(missing.output, HasSubstr("no such file: /nonexistent/f.svg"));
}

} // namespace
} // namespace veska::fontc

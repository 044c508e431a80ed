// A page recorded as it is drawn, and written as InkML: the namespace and the
// channels, one trace per stroke in drawing order, a group per word and per
// mark annotated with what it writes, the picture's group, times that rise,
// samples close enough together, the pen's width; and the animated SVG of
// the same page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostFakes.h"
#include "base/CodePage.h"
#include "base/Random.h"
#include "host/AnimatedSvg.h"
#include "host/InkmlFile.h"
#include "host/OffscreenPage.h"
#include "host/PageRecording.h"
#include "ink/MemoryCanvas.h"
#include "render/Pacer.h"
#include "render/StrokeDrawer.h"
#include "tests/support/RecordingPacer.h"

namespace veska::test {
namespace {

struct Sample {
    double X, Y, T, W;
};
struct Group {
    std::string Truth;
    std::vector<std::vector<Sample>> Traces;
};
struct Inkml {
    std::string Namespace;
    std::vector<std::string> Channels;
    std::vector<Group> Groups;
};

// The text between `open` and `close` after `from`; empty, and `from` at
// the end, when there is none.
std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t& from) {
    const std::size_t start = text.find(open, from);
    const std::size_t end =
        start == std::string::npos ? start : text.find(close, start + open.size());
    if (end == std::string::npos) {
        from = text.size();
        return {};
    }
    from = end + close.size();
    return text.substr(start + open.size(), end - start - open.size());
}

// Reads back what InkmlText writes.
Inkml Parse(const std::string& text) {
    Inkml ink;
    std::size_t at = 0;
    ink.Namespace = Between(text, "<ink xmlns=\"", "\">", at);
    for (std::size_t c = 0; c < text.size();) {
        const std::string name = Between(text, "<channel name=\"", "\"", c);
        if (!name.empty()) ink.Channels.push_back(name);
    }
    for (std::size_t g = 0; g < text.size();) {
        const std::string body = Between(text, "<traceGroup>", "</traceGroup>", g);
        if (body.empty()) continue;
        std::size_t b = 0;
        Group group{Between(body, "<annotation type=\"truth\">", "</annotation>", b), {}};
        while (b < body.size()) {
            const std::string trace = Between(body, "<trace ", "</trace>", b);
            if (trace.empty()) continue;
            std::string values = trace.substr(trace.find('>') + 1);
            std::replace(values.begin(), values.end(), ',', ' ');
            std::istringstream in(values);
            std::vector<Sample> samples;
            Sample s{};
            while (in >> s.X >> s.Y >> s.T >> s.W)
                samples.push_back(s);
            group.Traces.push_back(samples);
        }
        ink.Groups.push_back(group);
    }
    return ink;
}

// A page that counts the strokes drawn on it into `strokes`: each begins
// with a MoveTo.
class CountingPage : public OffscreenInk {
public:
    CountingPage(ScreenSize size, std::int64_t& strokes)
        : canvas_(size.Width, size.Height, strokes) {}
    Canvas& PageCanvas() override { return canvas_; }
    MemoryCanvas Pixels() override { return canvas_; }

private:
    struct Counting : MemoryCanvas {
        Counting(std::int32_t width, std::int32_t height, std::int64_t& moves)
            : MemoryCanvas(width, height), Moves(moves) {}
        void MoveTo(std::int32_t x, std::int32_t y) override {
            ++Moves;
            MemoryCanvas::MoveTo(x, y);
        }
        std::int64_t& Moves;
    };
    Counting canvas_;
};

class PageRecordingTest : public ::testing::Test {
protected:
    PageRecordingTest() {
        SetRng(std::make_unique<DefaultRandom>(5));
        system.executable = folder.Executable();
        folder.WriteFont(1);
        settings.RandNumber = 0;
        settings.PoemNumber = -1;
        settings.DrawGround = 1;
        folder.WriteSettings(settings);
    }
    ~PageRecordingTest() override { SetRng(nullptr); }

    void WritePoem(const std::string& lines) {
        std::ofstream out(folder.Poems(), std::ios::binary);
        out << lines << "\r\n~next part~\r\n";
    }

    ProgramFolder folder;
    FakeSystem system;
    TSaverSettings settings;
};

struct RecordCase {
    std::string Poem; // 1251 bytes, lines apart by CR LF
    std::vector<std::string> Groups;
};

TEST_F(PageRecordingTest, TheInkmlHasAGroupPerWordAndMarkAndATracePerStroke) {
    const std::vector<RecordCase> cases = {
        {"one two", {"picture", "one", "two"}},
        {"Yes, no...\r\nit's a well-known \"x\"!",
         {"picture", "Yes", ",", "no", "...", "it&apos;s", "a", "well-known", "&quot;", "x",
          "&quot;", "!"}},
        // The letters of 1251 come out as UTF-8.
        {"\xEC\xE8\xF0 \xC0\xE1", {"picture", "мир", "Аб"}},
    };
    for (const RecordCase& c : cases) {
        WritePoem(c.Poem);
        const ScreenSize size{640, 480};
        PageRecorder recorder(size);
        std::int64_t drawn = 0;
        const OffscreenInkMaker ink = [&](ScreenSize page) {
            return std::make_unique<CountingPage>(page, drawn);
        };
        ASSERT_TRUE(DrawOffscreenPage(system, size, {}, ink, &recorder)) << c.Poem;
        const Inkml parsed = Parse(InkmlText(recorder.Record()));
        EXPECT_EQ(parsed.Namespace, "http://www.w3.org/2003/InkML");
        EXPECT_EQ(parsed.Channels, (std::vector<std::string>{"X", "Y", "T", "W"}));
        std::vector<std::string> truths;
        std::int64_t traces = 0;
        for (const Group& g : parsed.Groups) {
            truths.push_back(g.Truth);
            traces += static_cast<std::int64_t>(g.Traces.size());
        }
        EXPECT_EQ(truths, c.Groups) << c.Poem;
        // One trace per stroke drawn on the page: the picture's and the poem's.
        EXPECT_EQ(traces, drawn) << c.Poem;
        EXPECT_GT(traces, static_cast<std::int64_t>(c.Groups.size()) - 1) << c.Poem;

        // Times never go back, and the samples lie close enough together.
        double time = 0;
        for (const Group& g : parsed.Groups) {
            for (const std::vector<Sample>& trace : g.Traces) {
                ASSERT_FALSE(trace.empty());
                for (std::size_t i = 0; i < trace.size(); ++i) {
                    EXPECT_GE(trace[i].T, time) << g.Truth;
                    time = trace[i].T;
                    if (i > 0) {
                        EXPECT_LE(
                            std::hypot(trace[i].X - trace[i - 1].X, trace[i].Y - trace[i - 1].Y),
                            kSampleSpacing + 0.01)
                            << g.Truth;
                    }
                }
            }
        }
        EXPECT_GT(time, 0) << c.Poem;
    }
}

// The natural pace recorded through the drawer: every sample later than the
// one before it, the pointed pen's width between its hairline and its full
// width, tapering to the lift.
TEST(PageRecorderTest, TheNaturalPaceAndThePointedPenShowInTimesAndWidths) {
    MemoryCanvas page(400, 300);
    PageRecorder recorder({400, 300});
    recorder.DrawOn(&page);
    RecordingPacer pacer;
    StrokeDrawer drawer(recorder, pacer);
    drawer.SetPace(PenPace::Natural, 25);
    drawer.Watch(&recorder);
    recorder.FillRect(0, 0, 400, 300, 0x00FFEEDD);
    recorder.SetPenColor(0x00112233);
    recorder.SetPenShade(1, 3.5);
    TPline path(3);
    // A join up, a downstroke, a loop; the lift; a dot; the lift.
    for (const auto& [x, y, pen] : std::vector<std::tuple<double, double, double>>{{100, 200, 1},
                                                                                   {120, 150, 1},
                                                                                   {125, 220, 1},
                                                                                   {140, 190, 1},
                                                                                   {150, 200, 1},
                                                                                   {0, 0, 0},
                                                                                   {200, 100, 1},
                                                                                   {0, 0, 0}})
        path.AddValues({x, y, pen});
    drawer.DrawPenPath(path, 5);
    const PageRecord& r = recorder.Record();
    EXPECT_EQ(r.Ground, 0x00FFEEDDu);
    ASSERT_EQ(r.Strokes.size(), 1u); // the lone last point is never drawn
    const RecordedStroke& s = r.Strokes[0];
    EXPECT_TRUE(s.Shaded);
    EXPECT_EQ(s.Color, 0x00112233u);
    for (std::size_t i = 1; i < s.Samples.size(); ++i)
        ASSERT_GT(s.Samples[i].T, s.Samples[i - 1].T) << i;
    double widest = 0;
    for (const PenSampleAt& p : s.Samples) {
        EXPECT_GE(p.W, 1 - 1e-9);
        EXPECT_LE(p.W, 3.5 + 1e-9);
        widest = std::max(widest, p.W);
    }
    EXPECT_GT(widest, 3);
    EXPECT_NEAR(s.Samples.front().W, 1, 1e-9);
    EXPECT_NEAR(s.Samples.back().W, 1, 1e-9);
    // The page's pixels are drawn all the same.
    EXPECT_GT(page.CountPixels(0x00112233), 0);

    // The SVG: the page's colour, a mask and an outline for the stroke, its
    // reveal from when the pen touches down to when it lifts.
    const std::string svg = AnimatedSvgText(r);
    EXPECT_NE(svg.find("fill=\"#ddeeff\""), std::string::npos);
    EXPECT_NE(svg.find("<mask id=\"m0\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#332211\""), std::string::npos);
    EXPECT_NE(svg.find("begin=\"" + Decimal(s.Samples.front().T / 1000, 4) + "s\""),
              std::string::npos);
    EXPECT_NE(
        svg.find("dur=\"" + Decimal((s.Samples.back().T - s.Samples.front().T) / 1000, 4) + "s\""),
        std::string::npos);
}

TEST(InkmlText, WritesEveryValueAndEscapesTheText) {
    PageRecord page;
    page.Size = {10, 10};
    page.Units = {{UnitKind::Mark, "<&>", UnitGap::None}};
    RecordedStroke stroke;
    stroke.Unit = 0;
    stroke.Samples = {{1, 2, 0.04, 1}, {1.5, -0.001, 3.25, 2.5}};
    page.Strokes = {stroke};
    const std::string text = InkmlText(page);
    EXPECT_NE(text.find("<annotation type=\"truth\">&lt;&amp;&gt;</annotation>"),
              std::string::npos);
    EXPECT_NE(text.find(">1.00 2.00 0.04 1.00, 1.50 0.00 3.25 2.50</trace>"), std::string::npos)
        << text;
}

} // namespace
} // namespace veska::test

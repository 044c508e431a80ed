// The natural hand: a word's first letter starts with a short hook and its
// last ends with a flick, letters join by pair, a word's marks follow it, a
// letter's forms go by its place and never repeat, quotes open and close,
// one slant for the page, and the page fit of both hands.
#include "render/PoemWriter.h"

#include "tests/support/RecordingPacer.h"
#include "tests/render/FontFixture.h"
#include "tests/render/RecordingCanvas.h"
#include "tests/render/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace veska {
namespace {

using test::FontBuilder;
using test::FormParts;
using test::kLift;
using test::kNoTilt;
using test::Pt;
using test::ScriptedRandom;

constexpr WritingStyle kNatural{false, 0.7, 25, HandKind::Natural};
constexpr double kUnit = 25;
constexpr double kW = 0.7;

struct V {
    double x, y, pen;
};

// Points given in grid units, 21 to the font unit.
std::vector<Pt> Grid(std::vector<Pt> pts) {
    for (Pt& p : pts) {
        if (p.X == kLift.X && p.Y == kLift.Y) continue;
        p.X /= 21;
        p.Y /= 21;
    }
    return pts;
}

// No play and no tilt: one real draw per character that is not a space (its
// instance), then the tilt.
ScriptedRandom NoPlay(const std::vector<std::string>& poem) {
    std::size_t n = 0;
    for (const std::string& line : poem)
        for (char c : line)
            n += c != ' ';
    std::vector<double> reals(n, 0.0);
    reals.push_back(kNoTilt);
    return ScriptedRandom(reals);
}

std::vector<V> Path(const std::vector<std::string>& poem, const TPline& font, RandomSource& random,
                    WritingStyle style = kNatural, std::int32_t width = 800,
                    std::int32_t height = 600) {
    TPline path(3);
    BuildPoemPath(poem, &font, style, width, height, random, path);
    std::vector<V> v;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const double* p = path.GetVertex(i);
        v.push_back({p[0], p[1], p[2]});
    }
    return v;
}

std::vector<V> Path(const std::vector<std::string>& poem, const TPline& font,
                    WritingStyle style = kNatural) {
    ScriptedRandom random = NoPlay(poem);
    return Path(poem, font, random, style);
}

// The pen-down strokes of a path, each its points.
std::vector<std::vector<V>> Strokes(const std::vector<V>& path) {
    std::vector<std::vector<V>> strokes;
    std::vector<V> current;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (path[i].pen >= 1 || i == 0) {
            current.push_back(path[i]);
        } else {
            if (!current.empty()) strokes.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) strokes.push_back(current);
    return strokes;
}

std::vector<V> Points(const std::vector<V>& path) {
    std::vector<V> points;
    for (const V& v : path)
        if (v.pen >= 1) points.push_back(v);
    return points;
}

// The lean of a page written without italic.
const double kUprightLean = std::tan(7 * std::numbers::pi / 180);

// A point of the path in grid units (x unsqueezed, the page's lean taken
// out) from the path's first point on the same line, which lies at `origin`
// (grid units).
Pt GridFrom(const V& v, const V& first, Pt origin) {
    const double up = first.y - v.y;
    return {(v.x - first.x - up * kUprightLean) / (kUnit * kW) * 21 + origin.X,
            up / kUnit * 21 + origin.Y};
}

// 'u' climbs from its entry to a stem's top, where the letter begins, comes
// down to its foot, where it ends, and leaves by a rising exit; 'o' ends at
// its top and leaves by a flick; 'v' has a final form of its own; '1' is a
// sign.
std::unique_ptr<TPline> EndsFont() {
    const auto u = Grid({{0, 4.5}, {1, 6.75}, {2, 9}, {1.8, 1}, {2.5, 0}, {4, 1.5}, {6, 4.5}});
    return FontBuilder()
        .Set('u', u)
        .Parts('u', {2, 4})
        .Set('o', Grid({{0, 4.5}, {3, 8}, {4, 2}, {6, 8.5}, {9, 8}, {12, 4.5}}))
        .Parts('o', {0, 3})
        .Set('v', u)
        .Parts('v', {2, 4})
        .Form('v', FormPlace::Final, Grid({{0, 4.5}, {1, 6.75}, {2, 9}, {2.5, 0}, {3, 0.4}}),
              {2, 3})
        .Set('1', Grid({{0, 0}, {1, 12}}))
        .Build();
}

TEST(NaturalHand, AWordStartsWithAShortHookAndEndsWithAFlick) {
    const auto font = EndsFont();
    // 0.4 of u's straight lead-in, from (1.2, 7.2) to the stem's top.
    const Pt hook{1.2, 7.2};
    // 0.6 grid units along the exit from the foot (2.5, 0) up to (4, 1.5).
    const double d = 0.6 / std::sqrt(2.0);
    const Pt flick{2.5 + d, d};
    const std::vector<Pt> cutU{hook, {2, 9}, {1.8, 1}, {2.5, 0}, flick};
    // o ends 0.6 along its flick from its top (6, 8.5) towards (9, 8).
    const double len = std::hypot(3.0, 0.5);
    const std::vector<Pt> cutO{
        {0, 4.5}, {3, 8}, {4, 2}, {6, 8.5}, {6 + 0.6 * 3 / len, 8.5 - 0.6 * 0.5 / len}};
    struct Case {
        std::string text;
        std::vector<Pt> first; // the first word's points, grid units
        double next;           // where the next word or sign starts (grid units); 0: none
    };
    const std::vector<Case> cases{
        {"u", cutU, 0},
        {"o", cutO, 0},
        // The next word starts a space after the whole letter; a sign right
        // after the kept ink.
        {"u u", cutU, 6 + 0.5 * 21 / kW + hook.X},
        {"u1", cutU, flick.X},
        // Inside a word the exit and the lead-in are the join, whole.
        {"uu", {hook, {2, 9}, {1.8, 1}, {2.5, 0}, {4, 1.5}, {6, 4.5}, {7, 6.75}, {8, 9}}, 0},
        // A final form is written whole where the word ends.
        {"v", {hook, {2, 9}, {2.5, 0}, {3, 0.4}}, 0},
        {"uv",
         {hook,
          {2, 9},
          {1.8, 1},
          {2.5, 0},
          {4, 1.5},
          {6, 4.5},
          {7, 6.75},
          {8, 9},
          {8.5, 0},
          {9, 0.4}},
         0},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<V>> strokes = Strokes(Path({c.text}, *font));
        ASSERT_FALSE(strokes.empty()) << c.text;
        const std::vector<V>& word = strokes.front();
        ASSERT_GE(word.size(), c.first.size()) << c.text;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            const Pt p = GridFrom(word[i], word[0], c.first[0]);
            EXPECT_NEAR(p.X, c.first[i].X, 1e-6) << c.text << " point " << i;
            EXPECT_NEAR(p.Y, c.first[i].Y, 1e-6) << c.text << " point " << i;
        }
        if (c.next > 0) {
            ASSERT_EQ(word.size(), c.first.size()) << c.text;
            ASSERT_GE(strokes.size(), 2u) << c.text;
            EXPECT_NEAR(GridFrom(strokes[1][0], word[0], c.first[0]).X, c.next, 1e-6) << c.text;
        } else if (c.text.size() == 1 || c.text == "uu" || c.text == "uv") {
            EXPECT_EQ(strokes.size(), 1u) << c.text;
            if (c.text != "uu") {
                EXPECT_EQ(word.size(), c.first.size()) << c.text;
            }
        }
    }
}

// 'n' climbs to a stem's top, comes down to its foot and rises to the joining
// height; 'l' falls from its entry to a hook on the base line, where it
// begins; 'o' is a bowl whose exit ends at the top.
std::unique_ptr<TPline> JoinsFont() {
    return FontBuilder()
        .Set('n', Grid({{0, 4.5}, {1, 6.75}, {2, 9}, {2, 0}, {4, 4.5}}))
        .Parts('n', {2, 3})
        .Set('l', Grid({{0, 4.5}, {0.5, 2}, {1, 0.2}, {4, 9}, {3.5, 0}, {5.5, 4.5}}))
        .Parts('l', {2, 4})
        .Set('o', Grid({{0, 4.5}, {4, 9}, {1, 4}, {4, 0}, {7, 4}, {4, 9}, {7, 8.5}}))
        .Parts('o', {1, 5})
        .Build();
}

TEST(NaturalHand, LettersJoinByThePair) {
    const auto font = JoinsFont();
    struct Case {
        std::string text;
        Pt from;                  // the first letter's last point, grid units
        Pt to;                    // the second's first point after the join
        std::vector<Pt> left_out; // points the join leaves out
        double lowest, highest;   // the join's points lie between these heights
    };
    // The second letter sits where the whole first one ends: n at 4, o at 7.
    const std::vector<Case> cases{
        // From the base line: n's exit rises into the next n's lead-in.
        {"nn", {4, 4.5}, {4, 4.5}, {}, 4.5, 4.5},
        // Low: n stops at its foot, the join runs along the line to l's hook.
        {"nl", {2, 0}, {4 + 1, 0.2}, {{4, 4.5}, {4 + 0, 4.5}, {4 + 0.5, 2}}, -0.01, 1.5},
        // High: from o's top to the top of n's stem, n's lead-in left out.
        {"on", {7, 8.5}, {7 + 2, 9}, {{7 + 0, 4.5}, {7 + 1, 6.75}}, 6.0, 9.5},
        // High into a hook: from o's top down to l's hook.
        {"ol", {7, 8.5}, {7 + 1, 0.2}, {{7 + 0, 4.5}, {7 + 0.5, 2}}, 0.0, 9.5},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<V>> strokes = Strokes(Path({c.text}, *font));
        ASSERT_EQ(strokes.size(), 1u) << c.text;
        const std::vector<V>& word = strokes.front();
        // The first letter's first kept point, 0.4 of its lead-in before
        // the letter proper begins.
        const Pt origin = c.text[0] == 'n' ? Pt{1.2, 7.2} : Pt{2.4, 7.2};
        std::vector<Pt> pts;
        for (const V& v : word)
            pts.push_back(GridFrom(v, word[0], origin));
        const auto at = [&](Pt want) {
            for (std::size_t i = 0; i < pts.size(); ++i)
                if (std::fabs(pts[i].X - want.X) < 1e-6 && std::fabs(pts[i].Y - want.Y) < 1e-6)
                    return static_cast<std::ptrdiff_t>(i);
            return std::ptrdiff_t{-1};
        };
        const std::ptrdiff_t from = at(c.from), to = at(c.to);
        ASSERT_GE(from, 0) << c.text;
        ASSERT_GE(to, from) << c.text;
        for (std::ptrdiff_t i = from; i <= to; ++i) {
            EXPECT_GE(pts[static_cast<std::size_t>(i)].Y, c.lowest - 1e-6) << c.text << " " << i;
            EXPECT_LE(pts[static_cast<std::size_t>(i)].Y, c.highest + 1e-6) << c.text << " " << i;
        }
        for (const Pt& gone : c.left_out)
            if (!(gone.X == c.to.X && gone.Y == c.to.Y)) {
                const std::ptrdiff_t k = at(gone);
                EXPECT_TRUE(k < from || k > to || k < 0) << c.text << " keeps " << gone.X;
            }
        // Where the letters' ends differ in kind the join is a curve of the
        // hand's own, not one straight stroke.
        if (c.text != "nn") {
            EXPECT_GE(to - from, 3) << c.text;
        }
    }
}

// 'i': its stroke, then a dot written after the word and the point the pen
// comes back to for a writer that writes the dot in place.
std::unique_ptr<TPline> MarksFont() {
    return FontBuilder()
        .Set('i', Grid({{0, 4.5},
                        {1, 9},
                        {1, 0},
                        {2, 0},
                        {3, 4.5},
                        kLift,
                        {1, 12},
                        {1.2, 12.1},
                        kLift,
                        {3, 4.5}}))
        .Parts('i', {1, 3, 6, 7})
        .Set(',', Grid({{0, 0}, {-0.5, -3}}))
        .Build();
}

TEST(NaturalHand, AWordsMarksComeAfterTheWord) {
    const auto font = MarksFont();
    for (const std::string text : {"ii", "ii,"}) {
        const std::vector<std::vector<V>> strokes = Strokes(Path({text}, *font));
        ASSERT_EQ(strokes.size(), text.size() == 2 ? 3u : 4u) << text;
        // The word in one stroke, then each dot over its letter, left to right.
        const std::vector<V>& word = strokes[0];
        EXPECT_GT(word.size(), 6u);
        const V& dot1 = strokes[1].front();
        const V& dot2 = strokes[2].front();
        EXPECT_EQ(strokes[1].size(), 2u);
        EXPECT_LT(dot1.y, word.front().y);
        EXPECT_NEAR(dot2.x - dot1.x, 3.0 / 21 * kW * kUnit, 1e-6);
        // The point the pen comes back to is never written.
        for (const auto& stroke : strokes)
            EXPECT_GT(stroke.size(), 1u);
        if (text.size() == 3) {
            // The comma follows the dots.
            EXPECT_GT(strokes[3].front().y, word.front().y);
        }
        // The dots, written after the word, are the word's.
        TPline path(3);
        PathLabels labels;
        ScriptedRandom random = NoPlay({text});
        BuildPoemPath({text}, font.get(), kNatural, 800, 600, random, path, &labels);
        ASSERT_EQ(labels.VertexUnit.size(), static_cast<std::size_t>(path.Count()));
        ASSERT_GE(labels.Units.size(), 1u);
        EXPECT_EQ(labels.Units[0].Text, "ii");
        for (std::int32_t i = 0; i + 1 < path.Count(); ++i) {
            if (path.GetVertex(i)[2] >= 1 && path.GetVertex(i)[1] < word.front().y) {
                EXPECT_EQ(labels.VertexUnit[static_cast<std::size_t>(i)], 0) << text << " " << i;
            }
        }
    }
}

// 'a' peaks at 9, 8 or 7 grid units in its three forms for any place, at 6
// at a word's start and 5 at its end.
std::unique_ptr<TPline> FormsFont() {
    const auto peak = [](double y) { return Grid({{0, 4.5}, {1, y}, {2, 4.5}}); };
    return FontBuilder()
        .Set('a', peak(9))
        .Form('a', FormPlace::Alternate, peak(8))
        .Form('a', FormPlace::Alternate, peak(7))
        .Form('a', FormPlace::Initial, peak(6))
        .Form('a', FormPlace::Final, peak(5))
        .Set('b', Grid({{0, 4.5}, {1, 9}, {2, 4.5}}))
        .Build();
}

// Hands out a seeded generator's whole numbers; every real is the same,
// the tilt's nothing.
class FormsOnly : public RandomSource {
public:
    explicit FormsOnly(std::uint64_t seed) : source_(seed) {}
    void Randomize() override {}
    double Random() override { return kNoTilt; }
    std::int32_t Random(std::int32_t range) override { return source_.Random(range); }

private:
    DefaultRandom source_;
};

TEST(NaturalHand, ALettersFormGoesByItsPlaceAndNeverComesTwiceInARow) {
    const auto font = FormsFont();
    std::set<int> medialSeen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        FormsOnly random(seed);
        const std::vector<V> path =
            Path({std::string(14, 'a'), "a", "ab"}, *font, random, kNatural, 2000, 600);
        const std::vector<std::vector<V>> strokes = Strokes(path);
        ASSERT_EQ(strokes.size(), 3u);
        // Each letter is its peak between two points on the joining height.
        std::vector<int> peaks;
        const std::vector<V>& w = strokes[0];
        for (std::size_t i = 1; i + 1 < w.size(); ++i)
            if (w[i].y < w[i - 1].y && w[i].y < w[i + 1].y)
                peaks.push_back(
                    static_cast<int>(std::lround((w[i - 1].y - w[i].y) / kUnit * 21 + 4.5)));
        ASSERT_EQ(peaks.size(), 14u);
        EXPECT_EQ(peaks.front(), 6) << seed;
        EXPECT_EQ(peaks.back(), 5) << seed;
        for (std::size_t k = 1; k + 1 < peaks.size(); ++k) {
            EXPECT_TRUE(peaks[k] >= 7 && peaks[k] <= 9) << seed << " letter " << k;
            medialSeen.insert(peaks[k]);
            if (k > 1) {
                EXPECT_NE(peaks[k], peaks[k - 1]) << seed << " letter " << k;
            }
        }
        // A word of one letter ends: its final form. Before 'b' it starts.
        EXPECT_NEAR((strokes[1][0].y - strokes[1][1].y) / kUnit * 21 + 4.5, 5, 1e-6);
        EXPECT_NEAR((strokes[2][0].y - strokes[2][1].y) / kUnit * 21 + 4.5, 6, 1e-6);
    }
    EXPECT_EQ(medialSeen, (std::set<int>{7, 8, 9}));
}

// 'o' leaves from the top, 'n' from its foot; 'l' has a form of its own
// for following a letter that leaves from the top, which begins at its apex.
std::unique_ptr<TPline> AfterHighFont() {
    return FontBuilder()
        .Set('o', Grid({{0, 4.5}, {4, 9}, {1, 4}, {4, 0}, {7, 4}, {4, 9}, {7, 8.5}}))
        .Parts('o', {1, 5})
        .Set('n', Grid({{0, 4.5}, {1, 6.75}, {2, 9}, {2, 0}, {4, 4.5}}))
        .Parts('n', {2, 3})
        .Set('l', Grid({{0, 4.5}, {0.5, 2}, {1, 0.2}, {4, 9}, {3.5, 0}, {5.5, 4.5}}))
        .Parts('l', {2, 4})
        .Form('l', FormPlace::AfterHigh, Grid({{4, 9}, {1, 0.2}, {4, 9}, {3.5, 0}, {5.5, 4.5}}),
              {0, 3})
        .Build();
}

TEST(NaturalHand, AfterALetterThatLeavesFromTheTopComesTheFormMadeForIt) {
    const auto font = AfterHighFont();
    // The lowest point of the join between the first letter's last point
    // `from` and the point `to` where the second begins (grid units).
    const auto lowestOfJoin = [&](const std::string& text, Pt origin, Pt from, Pt to) {
        const std::vector<std::vector<V>> strokes = Strokes(Path({text}, *font));
        EXPECT_EQ(strokes.size(), 1u) << text;
        std::vector<Pt> pts;
        for (const V& v : strokes[0])
            pts.push_back(GridFrom(v, strokes[0][0], origin));
        const auto at = [&](Pt want) {
            for (std::size_t i = 0; i < pts.size(); ++i)
                if (std::hypot(pts[i].X - want.X, pts[i].Y - want.Y) < 1e-6) return i;
            ADD_FAILURE() << text << " has no point " << want.X << "," << want.Y;
            return std::size_t{0};
        };
        double lowest = 1e9;
        for (std::size_t i = at(from); i <= at(to); ++i)
            lowest = std::min(lowest, pts[i].Y);
        return lowest;
    };
    // From o's top the join arrives at l's apex (l's form for it begins
    // there) and never falls to the line before it.
    EXPECT_GT(lowestOfJoin("ol", {2.4, 7.2}, {7, 8.5}, {7 + 4, 9}), 6.0);
    // After n, which leaves from its foot, l is joined low into its hook.
    EXPECT_LT(lowestOfJoin("nl", {1.2, 7.2}, {2, 0}, {4 + 1, 0.2}), 0.5);
}

TEST(NaturalHand, ACharacterWithoutInkLeavesThePenWhereItWas) {
    // 'n' has a glyph whose entry yields no vertex; 'a' a stroke from the
    // base line. Spaces and 'n' leave no ink; the pen stays, each space adds
    // its half unit.
    const auto font = FontBuilder().Set('a', {{0, 0}, {0.4, 0.5}}).SetRaw('n', 400, 300).Build();
    const std::vector<std::string> poem{"a", " a", "  a", "na", "n a"};
    const std::vector<V> points = Points(Path(poem, *font));
    ASSERT_EQ(points.size(), 10u);
    const double left = points[0].x;
    EXPECT_NEAR(points[2].x - left, 0.5 * kUnit, 1e-6);
    EXPECT_NEAR(points[4].x - left, 1.0 * kUnit, 1e-6);
    EXPECT_NEAR(points[6].x - left, 0, 1e-6);
    EXPECT_NEAR(points[8].x - left, 0.5 * kUnit, 1e-6);
}

TEST(NaturalHand, RandomDrawsComeInTheirOrder) {
    const auto font = FormsFont();
    ScriptedRandom random({0, 0, 0, 0, kNoTilt});
    Path({"ab a"}, *font, random);
    // 'a' in its word's middle... here first: one initial form, no choice;
    // then each letter's instance; the last 'a' is alone: its final form.
    EXPECT_EQ(random.Log(), "RRRR");
    ScriptedRandom medial({0, 0, 0, 0, kNoTilt});
    Path({"bab"}, *font, medial);
    EXPECT_EQ(medial.Log(), "RI3RRR");
}

// A straight quote is drawn opening at a word's start and closing at its end.
std::unique_ptr<TPline> QuotesFont() {
    return FontBuilder()
        .Set('"', Grid({{2, 16}, {1, 12}}))
        .Form('"', FormPlace::Initial, Grid({{1, 16}, {2, 12}}))
        .Form('"', FormPlace::Final, Grid({{2, 16}, {1, 12}}))
        .Set('a', Grid({{0, 4.5}, {1, 9}, {2, 4.5}}))
        .Build();
}

TEST(NaturalHand, StraightQuotesOpenAndClose) {
    const auto font = QuotesFont();
    const std::vector<std::vector<V>> strokes = Strokes(Path({"\"aa\" \"a\""}, *font));
    ASSERT_EQ(strokes.size(), 6u);
    const auto leansRight = [](const std::vector<V>& q) { return q.back().x > q.front().x; };
    EXPECT_TRUE(leansRight(strokes[0]));
    EXPECT_FALSE(leansRight(strokes[2]));
    EXPECT_TRUE(leansRight(strokes[3]));
    EXPECT_FALSE(leansRight(strokes[5]));
}

TEST(NaturalHand, OneSlantForThePageAndJoinsStillMeet) {
    const auto font = FontBuilder().Set('l', {{0, 0}, {0, 1}, {0.3, 0.2}}).Build();
    for (const bool italic : {false, true}) {
        const std::vector<std::string> poem{"ll l", "l"};
        const std::vector<V> path = Path(poem, *font, {italic, 0.7, 25, HandKind::Natural});
        const std::vector<std::vector<V>> strokes = Strokes(path);
        ASSERT_EQ(strokes.size(), 3u) << italic;
        const double lean = std::tan((italic ? 25 : 7) * std::numbers::pi / 180);
        for (const auto& stroke : strokes) {
            // Every stem from its foot to its top, whatever its line.
            const V foot = stroke[0], top = stroke[1];
            EXPECT_NEAR((top.x - foot.x) / (foot.y - top.y), lean, 1e-9) << italic;
        }
        // The joined word is one stroke: the page's slant keeps the join.
        EXPECT_GT(strokes[0].size(), 4u);
    }
}

TEST(NaturalHand, APoemTooLargeForThePageIsWrittenSmallerWithinTheMarginInEitherHand) {
    const auto font = JoinsFont();
    const std::vector<std::string> tall(40, "nol");
    const std::vector<std::string> wide = {std::string(300, 'n')};
    for (const HandKind hand : {HandKind::Natural, HandKind::Classic})
        for (const bool italic : {false, true})
            for (const auto& poem : {tall, wide}) {
                ScriptedRandom random({}, {}, 0.3);
                const std::vector<V> points =
                    Points(Path(poem, *font, random, {italic, 0.7, 25, hand}, 300, 200));
                double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
                for (const V& p : points) {
                    left = std::min(left, p.x);
                    top = std::min(top, p.y);
                    right = std::max(right, p.x);
                    bottom = std::max(bottom, p.y);
                }
                EXPECT_GE(left, 10 - 1e-6);
                EXPECT_GE(top, 10 - 1e-6);
                EXPECT_LE(right, 290 + 1e-6);
                EXPECT_LE(bottom, 190 + 1e-6);
                EXPECT_LT(std::min({left - 10, top - 10, 290 - right, 190 - bottom}), 0.01);
            }
}

} // namespace
} // namespace veska

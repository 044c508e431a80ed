// What each stroke of a poem writes: a line's words and marks, and the
// writer's labels beside the path it lays out, which leave the path as it is.
#include "render/PathLabels.h"

#include "render/PoemWriter.h"
#include "render/Vertex.h"
#include "tests/render/FontFixture.h"
#include "tests/render/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veska {
namespace {

struct SplitCase {
    std::string Line;
    bool First;
    std::vector<PathUnit> Units;
    std::vector<std::int32_t> Of;
};

TEST(SplitIntoUnits, WordsMarksAndTheGapsBeforeThem) {
    using enum UnitKind;
    using enum UnitGap;
    const std::vector<SplitCase> cases = {
        {"he was", true, {{Word, "he", None}, {Word, "was", Space}}, {0, 0, -1, 1, 1, 1}},
        {"he was", false, {{Word, "he", Line}, {Word, "was", Space}}, {0, 0, -1, 1, 1, 1}},
        // A mark right after its word comes without a gap; a run of one mark
        // is one unit, two marks two.
        {"no, so...!",
         true,
         {{Word, "no", None},
          {Mark, ",", None},
          {Word, "so", Space},
          {Mark, "...", None},
          {Mark, "!", None}},
         {0, 0, 1, -1, 2, 2, 3, 3, 3, 4}},
        // Hyphens and apostrophes between letters belong to the word; not
        // at its edge.
        {"it's well-known -",
         true,
         {{Word, "it's", None}, {Word, "well-known", Space}, {Mark, "-", Space}},
         {0, 0, 0, 0, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 2}},
        {"'a'", true, {{Mark, "'", None}, {Word, "a", None}, {Mark, "'", None}}, {0, 1, 2}},
        // Digits are words; Cyrillic letters (1251) are letters.
        {"1812 \xEC\xE8\xF0",
         true,
         {{Word, "1812", None}, {Word, "\xEC\xE8\xF0", Space}},
         {0, 0, 0, 0, -1, 1, 1, 1}},
        // Spaces before the first word change no gap; a line of spaces has
        // no unit.
        {"  a", false, {{Word, "a", Line}}, {-1, -1, 0}},
        {" ", false, {}, {-1}},
    };
    for (const SplitCase& c : cases) {
        std::vector<PathUnit> units{{UnitKind::Picture, {}, UnitGap::None}};
        const std::vector<std::int32_t> of = SplitIntoUnits(c.Line, c.First, units);
        // Numbered on after what was there.
        std::vector<std::int32_t> expected = c.Of;
        for (std::int32_t& i : expected)
            if (i >= 0) ++i;
        EXPECT_EQ(of, expected) << c.Line;
        EXPECT_EQ(std::vector<PathUnit>(units.begin() + 1, units.end()), c.Units) << c.Line;
    }
}

TEST(PathLabels, AVertexNamesItsUnitAndAPictureIsOneUnit) {
    PathLabels labels;
    labels.Units = {{UnitKind::Word, "a", UnitGap::None}, {UnitKind::Mark, ",", UnitGap::None}};
    labels.VertexUnit = {0, 0, -1, 1};
    EXPECT_EQ(labels.UnitAt(0), &labels.Units[0]);
    EXPECT_EQ(labels.UnitAt(2), nullptr);
    EXPECT_EQ(labels.UnitAt(3), &labels.Units[1]);
    EXPECT_EQ(labels.UnitAt(4), nullptr);
    EXPECT_EQ(labels.UnitAt(-1), nullptr);
    const PathLabels picture = PictureLabels();
    ASSERT_NE(picture.UnitAt(0), nullptr);
    EXPECT_EQ(picture.UnitAt(0)->Kind, UnitKind::Picture);
    EXPECT_EQ(picture.UnitAt(12345), picture.UnitAt(0));
}

// The unit of every stroke of a laid-out path, by the vertex it starts at.
std::vector<std::string> StrokeUnits(const TPline& path, const PathLabels& labels) {
    const VertexBlock v(path);
    std::vector<std::string> units;
    bool down = false;
    for (std::int32_t i = 0; i + 1 < v.Count(); ++i) {
        const bool pen = v.Coord(i, 2) >= 1;
        if ((pen || i == 0) && !down) {
            const PathUnit* u = labels.UnitAt(i);
            units.push_back(u != nullptr ? u->Text : "?");
        }
        down = pen || i == 0;
        if (!pen && i > 0) down = false;
    }
    return units;
}

TEST(BuildPoemPath, LabelsSayWhatEveryStrokeWritesAndLeaveThePathAsItIs) {
    const std::unique_ptr<TPline> font = test::MakeHandFont();
    const std::vector<std::string> poem = {"he was, in-time", " ", "it's \xEC\xE8\xF0!"};
    for (const HandKind hand : {HandKind::Natural, HandKind::Classic})
        for (const bool italic : {false, true}) {
            const WritingStyle style{italic, 0.7, 25, hand};
            test::ScriptedRandom plain({}, {}, 0.3), labelled({}, {}, 0.3);
            TPline without(3), with(3);
            PathLabels labels;
            BuildPoemPath(poem, font.get(), style, 800, 600, plain, without);
            BuildPoemPath(poem, font.get(), style, 800, 600, labelled, with, &labels);
            ASSERT_EQ(with.Count(), without.Count());
            for (std::int32_t i = 0; i < with.Count(); ++i)
                for (std::int32_t k = 0; k < 3; ++k)
                    ASSERT_EQ(with.GetVertex(i)[k], without.GetVertex(i)[k]) << i;
            ASSERT_EQ(labels.VertexUnit.size(), static_cast<std::size_t>(with.Count()));
            using enum UnitKind;
            using enum UnitGap;
            const std::vector<PathUnit> units = {
                {Word, "he", None},       {Word, "was", Space}, {Mark, ",", None},
                {Word, "in-time", Space}, {Word, "it's", Line}, {Word, "\xEC\xE8\xF0", Space},
                {Mark, "!", None}};
            EXPECT_EQ(labels.Units, units);
            // Each word's strokes in a row, in the order of the text; the
            // hyphen and the apostrophe, written apart, inside their words.
            std::vector<std::string> strokes = StrokeUnits(with, labels);
            EXPECT_EQ(std::count(strokes.begin(), strokes.end(), "?"), 0);
            strokes.erase(std::unique(strokes.begin(), strokes.end()), strokes.end());
            EXPECT_EQ(strokes, (std::vector<std::string>{"he", "was", ",", "in-time", "it's",
                                                         "\xEC\xE8\xF0", "!"}));
        }
}

} // namespace
} // namespace veska

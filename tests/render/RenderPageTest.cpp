#include "base/Errors.h"
#include "platform/memory/MemoryCanvas.h"
#include "platform/memory/RecordingPacer.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "tests/render/FontFixture.h"
#include "tests/render/ScriptedRandom.h"
#include "tools/render-page/DrawPage.h"
#include "tools/render-page/PageRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veska {
namespace {

using test::ScriptedRandom;

TEST(ParsePageRequest, TakesFilesSizeSeedAndTheOptionalChoices) {
    const PageRequest r =
        ParsePageRequest({"f.fon", "--size", "800x600", "p.pms", "--seed", "18446744073709551615",
                          "out.png", "--poem", "3", "--picture", "0"});
    EXPECT_EQ(r.FontFile, "f.fon");
    EXPECT_EQ(r.PoemFile, "p.pms");
    EXPECT_EQ(r.OutFile, "out.png");
    EXPECT_EQ(r.Width, 800);
    EXPECT_EQ(r.Height, 600);
    EXPECT_EQ(r.Seed, 18446744073709551615u);
    EXPECT_EQ(r.Poem, 3);
    EXPECT_EQ(r.Picture, 0);
    const PageRequest plain = ParsePageRequest({"a", "b", "c", "--size", "1x16384", "--seed", "0"});
    EXPECT_FALSE(plain.Poem.has_value());
    EXPECT_FALSE(plain.Picture.has_value());
}

TEST(ParsePageRequest, RefusesWhatItCannotTake) {
    const std::vector<std::vector<std::string>> bad = {
        {"a", "b", "--size", "8x6", "--seed", "1"},           // two files
        {"a", "b", "c", "d", "--size", "8x6", "--seed", "1"}, // four files
        {"a", "b", "c", "--seed", "1"},                       // no size
        {"a", "b", "c", "--size", "8x6"},                     // no seed
        {"a", "b", "c", "--size", "8x6", "--seed"},           // no value
        {"a", "b", "c", "--size", "0x6", "--seed", "1"},      // empty page
        {"a", "b", "c", "--size", "16385x6", "--seed", "1"},  // too large
        {"a", "b", "c", "--size", "8*6", "--seed", "1"},      // no x
        {"a", "b", "c", "--size", "8x6x", "--seed", "1"},     // trailing
        {"a", "b", "c", "--size", "8x6", "--seed", "-1"},     // negative seed
        {"a", "b", "c", "--size", "8x6", "--seed", "1", "--poem", "-2"},
        {"a", "b", "c", "--size", "8x6", "--seed", "1", "--picture", "x"},
        {"a", "b", "c", "--size", "8x6", "--seed", "1", "--colour", "3"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        EXPECT_THROW(ParsePageRequest(args), EConvertError) << line;
    }
}

class DrawPageTest : public testing::Test {
protected:
    const std::unique_ptr<TPline> font = test::MakeHandFont(); // two pictures
    const PoemList poems = {{"one"}, {"two"}, {"three"}, {"four"}};
    const TSaverSettings defaults;

    MemoryCanvas Page(const PageChoice& choice, ScriptedRandom random,
                      const TSaverSettings& settings) {
        MemoryCanvas canvas(320, 240);
        DrawPage(poems, font.get(), settings, choice, 320, 240, random, canvas);
        return canvas;
    }
    MemoryCanvas Page(const PageChoice& choice, ScriptedRandom random = ScriptedRandom()) {
        return Page(choice, std::move(random), defaults);
    }

    // The page composed by hand: ground, picture, poem.
    MemoryCanvas Expected(std::int32_t poem, std::int32_t picture, std::int32_t penWidth = 1) {
        MemoryCanvas canvas(320, 240);
        canvas.FillRect(0, 0, 320, 240, defaults.GroundColor);
        canvas.SetPenWidth(penWidth);
        NullPacer pacer;
        StrokeDrawer drawer(canvas, pacer);
        if (picture > 0) {
            canvas.SetPenColor(defaults.PictColor);
            DrawPicture(font.get(), picture, defaults.SpeedDraw, 320, 240, drawer);
        }
        canvas.SetPenColor(defaults.FontColor);
        ScriptedRandom random;
        WritePoem(poems[poem], font.get(), {false, 0.7, 25}, 5, 320, 240, random, drawer);
        return canvas;
    }
};

TEST_F(DrawPageTest, PictureFollowsThePoemIndex) {
    for (const std::int32_t poem : {0, 1, 2, 3}) {
        EXPECT_EQ(Page({poem, {}}).Pixels(), Expected(poem, poem % 2 + 1).Pixels()) << poem;
    }
}

TEST_F(DrawPageTest, ChosenPictureOrNone) {
    EXPECT_EQ(Page({1, 1}).Pixels(), Expected(1, 1).Pixels());
    const MemoryCanvas bare = Page({1, 0});
    EXPECT_EQ(bare.Pixels(), Expected(1, 0).Pixels());
    EXPECT_EQ(bare.CountPixels(defaults.PictColor), 0);
    EXPECT_GT(bare.CountPixels(defaults.FontColor), 0);
}

TEST_F(DrawPageTest, RandomPoemIsDrawnAmongAllButTheLast) {
    ScriptedRandom random({}, {2});
    MemoryCanvas canvas(320, 240);
    DrawPage(poems, font.get(), defaults, {}, 320, 240, random, canvas);
    EXPECT_EQ(random.Log().substr(0, 2), "I3");
    EXPECT_EQ(canvas.Pixels(), Expected(2, 1).Pixels());
}

TEST_F(DrawPageTest, OrderedModeStartsAtTheStoredPoemAndBoldWidensThePen) {
    TSaverSettings settings;
    settings.RandNumber = 0;
    settings.PoemNumber = 3;
    settings.Bold = 1;
    EXPECT_EQ(Page({}, ScriptedRandom(), settings).Pixels(), Expected(3, 2, 2).Pixels());
    settings.PoemNumber = 0;
    EXPECT_EQ(Page({}, ScriptedRandom(), settings).Pixels(), Expected(0, 1, 2).Pixels());
}

TEST_F(DrawPageTest, PoemIndexBeyondTheCollectionIsRefused) {
    MemoryCanvas canvas(10, 10);
    ScriptedRandom random;
    EXPECT_THROW(DrawPage(poems, font.get(), defaults, {4, {}}, 10, 10, random, canvas),
                 EConvertError);
}

} // namespace
} // namespace veska

// One turn of the saver: the order of its steps, the poem and picture it
// chooses, where a confirmed stop cuts it short, and the pause that waits
// for events instead of spinning.
#include <gtest/gtest.h>

#include <set>

#include "HostFakes.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "host/PageCycle.h"
#include "host/StopRules.h"
#include "settings/PenWidth.h"

namespace veska::test {
namespace {

class PageCycleTest : public ::testing::Test {
protected:
    PageCycleTest() {
        ctx.Data.PoemList = {{"zero"}, {"one"}, {"two"}};
        ctx.Data.Settings.RandNumber = 0;
        ctx.Data.Settings.Pause = 0;
        ctx.Data.Settings.GroundColor = 0x630000;
        ctx.Data.Settings.PictColor = 0xC6C3C6;
        ctx.Data.Settings.FontColor = 0xFFFF00;
        ctx.Control.Input.InputArmed = true;
        ctx.Data.PageWidth = 800;
        ctx.Data.PageHeight = 600;
    }
    ~PageCycleTest() override { SetRng(nullptr); }

    void Turn() { PageCycle(ctx, canvas, renderer); }

    FakeApp app;
    FakeSystem system;
    RunContext ctx{app, system};
    CallLog log;
    LogCanvas canvas{log};
    LogRenderer renderer{log};
};

TEST_F(PageCycleTest, ATurnFillsSetsThePenDrawsThePictureThenThePoem) {
    ctx.Data.Settings.DrawGround = 1;
    ctx.Data.PictureCount = 5;
    ctx.Data.Settings.PoemNumber = 1;
    Turn();
    // The picture with the even line, the poem with the shaded pen.
    EXPECT_EQ(log, (CallLog{"fill 0,0,800,600 630000", "pen width 1", "pen shade 0 0",
                            "pen colour c6c3c6", "picture 3 800x600", "pen colour ffff00",
                            "pen shade 1 3.5", "poem 800x600"}));
    EXPECT_EQ(ctx.Data.Settings.PoemNumber, 2);
    EXPECT_EQ(ctx.Data.CurrentPoem, &ctx.Data.PoemList[2]);
}

struct PictureCase {
    std::uint8_t drawGround;
    std::int32_t pictureCount;
    std::int32_t poemNumberAfter;
    std::int32_t picture; // 0: none
};

class PictureChoiceTest : public PageCycleTest,
                          public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureChoiceTest, APoemIndexAlwaysGetsTheSamePicture) {
    ctx.Data.PoemList.assign(10, {"line"});
    ctx.Data.Settings.DrawGround = GetParam().drawGround;
    ctx.Data.PictureCount = GetParam().pictureCount;
    ctx.Data.Settings.PoemNumber = GetParam().poemNumberAfter - 1;
    Turn();
    const std::string expected = "picture " + std::to_string(GetParam().picture) + " 800x600";
    const bool drawn = std::find(log.begin(), log.end(), expected) != log.end();
    const bool anyPicture = std::any_of(
        log.begin(), log.end(), [](const std::string& s) { return s.rfind("picture", 0) == 0; });
    EXPECT_EQ(anyPicture, GetParam().picture != 0);
    if (GetParam().picture != 0) {
        EXPECT_TRUE(drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureChoiceTest,
                         ::testing::Values(PictureCase{1, 5, 7, 3}, PictureCase{1, 5, 5, 1},
                                           PictureCase{1, 1, 9, 1}, PictureCase{1, 32, 9, 10},
                                           PictureCase{1, 0, 7, 0}, PictureCase{0, 5, 7, 0}));

TEST_F(PageCycleTest, ThePenIsThePoemPenForBoldAndFontSize) {
    for (const std::uint8_t bold : {0, 1, 2}) {
        for (const std::int32_t size : {25, 60}) {
            log.clear();
            ctx.Data.Settings.Bold = bold;
            ctx.Data.Settings.FontSize = size;
            Turn();
            EXPECT_EQ(log.at(1), "pen width " + std::to_string(PoemPenWidth(bold, size)));
        }
    }
}

TEST_F(PageCycleTest, TheChosenPenWritesThePoemInDevicePixels) {
    struct Case {
        PenKind pen;
        std::uint8_t bold;
        std::int32_t size;
        double ratio;
        std::vector<std::string> poemPen; // the calls between the colour and the poem
    };
    const std::vector<Case> cases = {
        {PenKind::Even, 0, 25, 1, {}},
        {PenKind::Even, 1, 60, 2, {}},
        {PenKind::Shaded, 0, 25, 1, {"pen shade 1 3.5"}},
        {PenKind::Shaded, 1, 25, 1, {"pen shade 1 4.25"}},
        {PenKind::Shaded, 1, 60, 1, {"pen shade 2 8.5"}},
        {PenKind::Shaded, 0, 25, 2, {"pen shade 2 7"}},
        {PenKind::Shaded, 1, 25, 1.5, {"pen shade 2 6.375"}},
    };
    for (const Case& c : cases) {
        log.clear();
        ctx.Data.Pen = c.pen;
        ctx.Data.Settings.Bold = c.bold;
        ctx.Data.Settings.FontSize = c.size;
        ctx.Data.PixelRatio = c.ratio;
        Turn();
        const auto colour = std::find(log.begin(), log.end(), "pen colour ffff00");
        const auto poem = std::find(log.begin(), log.end(), "poem 800x600");
        ASSERT_LT(colour, poem);
        EXPECT_EQ(std::vector<std::string>(colour + 1, poem), c.poemPen)
            << PenName(c.pen) << " bold " << int{c.bold} << " size " << c.size << " ratio "
            << c.ratio;
        // Every page starts even, whatever pen wrote the last poem.
        EXPECT_EQ(log.at(2), "pen shade 0 0");
    }
}

TEST_F(PageCycleTest, AConfirmedStopDuringThePictureSkipsPoemAndPause) {
    ctx.Data.Settings.DrawGround = 1;
    ctx.Data.PictureCount = 2;
    ctx.Data.Settings.Pause = 5;
    renderer.duringPicture = [&] { AppMessage(ctx, WindowMessage::KeyDown); };
    Turn();
    EXPECT_EQ(log.back(), "picture 2 800x600");
    EXPECT_EQ(app.dispatches, 0);
    EXPECT_EQ(app.waits, 0);
}

std::int32_t Refuse(void*) {
    return 0;
}

TEST_F(PageCycleTest, ARefusedStopDuringThePictureGoesOnWithThePoem) {
    system.libraries["password.cpl"] = {
        {"VerifyScreenSavePwd", reinterpret_cast<ProcAddress>(&Refuse)}};
    ctx.Control.Hooks.LoadPasswordHooks(system);
    ctx.Data.Settings.DrawGround = 1;
    ctx.Data.PictureCount = 2;
    renderer.duringPicture = [&] { AppMessage(ctx, WindowMessage::KeyDown); };
    Turn();
    EXPECT_EQ(log.back(), "poem 800x600");
    EXPECT_FALSE(ctx.Control.StopRequested);
}

TEST_F(PageCycleTest, OrderedModeWrapsToTheFirstPoem) {
    ctx.Data.Settings.PoemNumber = 2;
    NextPoem(ctx);
    EXPECT_EQ(ctx.Data.Settings.PoemNumber, 0);
    EXPECT_EQ(ctx.Data.CurrentPoem, &ctx.Data.PoemList[0]);
}

TEST_F(PageCycleTest, RandomModeCanChooseEveryPoemTheLastIncluded) {
    SetRng(std::make_unique<DefaultRandom>(42));
    ctx.Data.Settings.RandNumber = 1;
    for (const int count : {2, 5}) {
        ctx.Data.PoemList.assign(static_cast<std::size_t>(count), {"line"});
        std::set<std::int32_t> seen;
        for (int i = 0; i < 400; ++i) {
            NextPoem(ctx);
            ASSERT_GE(ctx.Data.Settings.PoemNumber, 0);
            ASSERT_LT(ctx.Data.Settings.PoemNumber, count);
            EXPECT_EQ(ctx.Data.CurrentPoem,
                      &ctx.Data.PoemList[static_cast<std::size_t>(ctx.Data.Settings.PoemNumber)]);
            seen.insert(ctx.Data.Settings.PoemNumber);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(count)) << count << " poems";
    }
}

TEST_F(PageCycleTest, AnIndexOutsideTheListIsAnErrorNotARead) {
    ctx.Data.Settings.PoemNumber = -5; // a hand-edited settings file
    EXPECT_THROW(NextPoem(ctx), Exception);
    ctx.Data.PoemList.clear();
    ctx.Data.Settings.PoemNumber = 0;
    EXPECT_THROW(NextPoem(ctx), Exception);
    ctx.Data.Settings.RandNumber = 1;
    EXPECT_THROW(NextPoem(ctx), Exception);
}

TEST_F(PageCycleTest, ThePauseWaitsItsSecondsWithoutSpinning) {
    ctx.Data.Settings.Pause = 5;
    const std::uint32_t start = app.TickCount();
    PausePage(ctx);
    EXPECT_GE(app.TickCount() - start, 5000u);
    EXPECT_LT(app.TickCount() - start, 5002u);
    EXPECT_EQ(app.pointlessWaits, 0);
    EXPECT_LE(app.waits, 2);
}

TEST_F(PageCycleTest, PauseZeroOrBelowReturnsWithoutDispatching) {
    for (const std::int32_t pause : {0, -3}) {
        ctx.Data.Settings.Pause = pause;
        PausePage(ctx);
    }
    EXPECT_EQ(app.dispatches, 0);
    EXPECT_EQ(app.waits, 0);
}

TEST_F(PageCycleTest, AStopDuringThePauseEndsItAtOnce) {
    ctx.Data.Settings.Pause = 5;
    const std::int64_t start = app.NowMicroseconds();
    app.At(start + 1'200'000, [&] { AppMessage(ctx, WindowMessage::LeftButtonDown); });
    PausePage(ctx);
    EXPECT_EQ(app.NowMicroseconds() - start, 1'200'000);
    EXPECT_TRUE(ctx.Control.StopRequested);
}

TEST_F(PageCycleTest, ATickCounterThatWrapsEndsThePause) {
    ctx.Data.Settings.Pause = 5;
    // 1 second before the counter wraps.
    app.tickBase = 0xFFFFFFFFu - static_cast<std::uint32_t>(app.NowMicroseconds() / 1000) - 1000;
    const std::int64_t start = app.NowMicroseconds();
    PausePage(ctx);
    EXPECT_LE(app.NowMicroseconds() - start, 1'002'000);
}

TEST_F(PageCycleTest, ATickCounterAboveTheSignedRangeWorksLikeAnyOther) {
    ctx.Data.Settings.Pause = 2;
    app.tickBase = 0x80000010u;
    const std::int64_t start = app.NowMicroseconds();
    PausePage(ctx);
    EXPECT_GE(app.NowMicroseconds() - start, 2'000'000);
    EXPECT_LT(app.NowMicroseconds() - start, 2'002'000);
}

// A stored pause too long for its milliseconds to count in 32 bits waits a
// day; one far below zero not at all; neither ends the run.
TEST_F(PageCycleTest, APauseBeyondADayWaitsADayAndOneBelowZeroNotAtAll) {
    struct Case {
        std::int32_t pause;
        std::int64_t waited;
    };
    for (const Case c :
         {Case{3'000'000, 86'400'000'000}, Case{2'147'483'647, 86'400'000'000},
          Case{86'399, 86'399'000'000}, Case{-3'000'000, 0}, Case{-2'147'483'647 - 1, 0}}) {
        ctx.Data.Settings.Pause = c.pause;
        const std::int64_t start = app.NowMicroseconds();
        EXPECT_NO_THROW(PausePage(ctx)) << c.pause;
        EXPECT_GE(app.NowMicroseconds() - start, c.waited) << c.pause;
        EXPECT_LT(app.NowMicroseconds() - start, c.waited + 2'000) << c.pause;
    }
    EXPECT_FALSE(ctx.Control.StopRequested);
}

} // namespace
} // namespace veska::test

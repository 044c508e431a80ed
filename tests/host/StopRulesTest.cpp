// The stop request: which messages and pointer moves set it, and how the
// confirmation answers it with and without a password check.
#include <gtest/gtest.h>

#include <climits>

#include "HostFakes.h"
#include "host/PasswordHooks.h"
#include "host/StopRules.h"

namespace veska::test {
namespace {

class StopRulesTest : public ::testing::Test {
protected:
    FakeApp app;
    FakeSystem system;
    RunContext ctx{app, system};
};

struct MessageCase {
    WindowMessage message;
    bool requestsStop;
};

class AppMessageTest : public StopRulesTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(AppMessageTest, ArmedInputStopsOnlyOnTheListedMessages) {
    ctx.Control.Input.InputArmed = true;
    AppMessage(ctx, GetParam().message);
    EXPECT_EQ(ctx.Control.StopRequested, GetParam().requestsStop);
    EXPECT_TRUE(ctx.Control.Input.InputArmed);
}

TEST_P(AppMessageTest, DisarmedInputNeedsASecondMessage) {
    ctx.Control.Input.InputArmed = false;
    AppMessage(ctx, GetParam().message);
    EXPECT_FALSE(ctx.Control.StopRequested);
    EXPECT_EQ(ctx.Control.Input.InputArmed, GetParam().requestsStop);
    AppMessage(ctx, GetParam().message);
    EXPECT_EQ(ctx.Control.StopRequested, GetParam().requestsStop);
}

INSTANTIATE_TEST_SUITE_P(Messages, AppMessageTest,
                         ::testing::Values(MessageCase{WindowMessage::KeyDown, true},
                                           MessageCase{WindowMessage::KeyUp, true},
                                           MessageCase{WindowMessage::SysKeyDown, true},
                                           MessageCase{WindowMessage::SysKeyUp, false},
                                           MessageCase{WindowMessage::LeftButtonDown, true},
                                           MessageCase{WindowMessage::RightButtonDown, true},
                                           MessageCase{WindowMessage::MiddleButtonDown, true},
                                           MessageCase{WindowMessage::ButtonUp, false},
                                           MessageCase{WindowMessage::Close, true},
                                           MessageCase{WindowMessage::Destroy, true},
                                           MessageCase{WindowMessage::Other, false}));

TEST_F(StopRulesTest, FirstMoveOnlyRecordsWhereverItIs) {
    FormMouseMove(ctx, 900, 10);
    EXPECT_FALSE(ctx.Control.StopRequested);
    EXPECT_TRUE(ctx.Control.Input.StartPosKnown);
    EXPECT_EQ(ctx.Control.Input.StartX, 900);
    EXPECT_EQ(ctx.Control.Input.StartY, 10);
}

struct MoveCase {
    std::int32_t dx;
    std::int32_t dy;
    bool stops;
};

class MouseMoveTest : public StopRulesTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MouseMoveTest, MoreThanTwoPixelsFromTheFirstPositionStops) {
    FormMouseMove(ctx, 500, 400);
    FormMouseMove(ctx, 500 + GetParam().dx, 400 + GetParam().dy);
    EXPECT_EQ(ctx.Control.StopRequested, GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(Moves, MouseMoveTest,
                         ::testing::Values(MoveCase{2, 2, false}, MoveCase{-2, -2, false},
                                           MoveCase{3, 0, true}, MoveCase{0, 3, true},
                                           MoveCase{-3, 0, true}, MoveCase{2, -3, true},
                                           MoveCase{0, 0, false}));

TEST_F(StopRulesTest, SlowDriftAddsUpBecauseTheReferenceStays) {
    FormMouseMove(ctx, 100, 100);
    FormMouseMove(ctx, 101, 100);
    FormMouseMove(ctx, 102, 100);
    EXPECT_FALSE(ctx.Control.StopRequested);
    FormMouseMove(ctx, 103, 100);
    EXPECT_TRUE(ctx.Control.StopRequested);
}

TEST_F(StopRulesTest, PositionsAtTheEndsOfTheRangeDoNotOverflow) {
    FormMouseMove(ctx, INT_MIN, INT_MAX);
    FormMouseMove(ctx, INT_MAX, INT_MIN);
    EXPECT_TRUE(ctx.Control.StopRequested);
}

TEST_F(StopRulesTest, WithoutPasswordCheckTheRequestEndsTheRun) {
    ctx.Control.StopRequested = true;
    ctx.Control.Input.StartPosKnown = false;
    EXPECT_TRUE(ConfirmStop(ctx));
    EXPECT_TRUE(ctx.Control.Input.StartPosKnown);
    EXPECT_TRUE(ctx.Control.Input.InputArmed);
}

TEST_F(StopRulesTest, PreviewAnswersUnchangedAndLeavesTheWindowFieldsAlone) {
    ctx.Control.PreviewMode = true;
    ctx.Control.Input = {.StartPosKnown = true, .InputArmed = false, .StartX = 7, .StartY = 8};
    for (const bool requested : {true, false}) {
        ctx.Control.StopRequested = requested;
        EXPECT_EQ(ConfirmStop(ctx), requested);
        EXPECT_TRUE(ctx.Control.Input.StartPosKnown);
        EXPECT_FALSE(ctx.Control.Input.InputArmed);
    }
}

// The password check as a plain function: its answer and its argument are
// kept where the test can see them.
std::int32_t g_verifyAnswer = 0;
void* g_verifyWindow = nullptr;
int g_verifyCalls = 0;
std::int32_t FakeVerify(void* window) {
    ++g_verifyCalls;
    g_verifyWindow = window;
    return g_verifyAnswer;
}

struct VerifyCase {
    std::int32_t answer;
    bool ends;
};

class PasswordCheckTest : public StopRulesTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(PasswordCheckTest, OnlyTheLowestByteOfTheAnswerCounts) {
    system.libraries[kPasswordLibrary] = {
        {"VerifyScreenSavePwd", reinterpret_cast<ProcAddress>(&FakeVerify)}};
    ctx.Control.Hooks.LoadPasswordHooks(system);
    ctx.Control.SaverWindow = 0x4242;
    g_verifyAnswer = GetParam().answer;
    g_verifyCalls = 0;
    ctx.Control.StopRequested = true;
    ctx.Control.Input = {.StartPosKnown = true, .InputArmed = true, .StartX = 1, .StartY = 2};

    EXPECT_EQ(ConfirmStop(ctx), GetParam().ends);
    EXPECT_EQ(g_verifyCalls, 1);
    EXPECT_EQ(g_verifyWindow, reinterpret_cast<void*>(0x4242));
    EXPECT_EQ(ctx.Control.StopRequested, GetParam().ends);
    EXPECT_EQ(ctx.Control.Input.StartPosKnown, GetParam().ends);
    EXPECT_EQ(ctx.Control.Input.InputArmed, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Answers, PasswordCheckTest,
                         ::testing::Values(VerifyCase{0, false}, VerifyCase{1, true},
                                           VerifyCase{0x100, false}, VerifyCase{0x1FF, true},
                                           VerifyCase{-1, true}));

TEST_F(StopRulesTest, AfterARefusedPasswordTheSecondKeyMessageAsksAgain) {
    system.libraries[kPasswordLibrary] = {
        {"VerifyScreenSavePwd", reinterpret_cast<ProcAddress>(&FakeVerify)}};
    ctx.Control.Hooks.LoadPasswordHooks(system);
    g_verifyAnswer = 0;
    ctx.Control.Input.InputArmed = true;
    AppMessage(ctx, WindowMessage::KeyDown);
    ASSERT_TRUE(ctx.Control.StopRequested);
    EXPECT_FALSE(ConfirmStop(ctx));
    AppMessage(ctx, WindowMessage::KeyUp); // the release of the same key
    EXPECT_FALSE(ctx.Control.StopRequested);
    AppMessage(ctx, WindowMessage::KeyDown);
    EXPECT_TRUE(ctx.Control.StopRequested);
    // And the pointer needs a new reference first.
    ctx.Control.StopRequested = false;
    FormMouseMove(ctx, 50, 50);
    EXPECT_FALSE(ctx.Control.StopRequested);
}

TEST_F(StopRulesTest, PreviewStopsWhenItsWindowIsClosedOrDestroyed) {
    for (const WindowMessage m :
         {WindowMessage::KeyDown, WindowMessage::LeftButtonDown, WindowMessage::Other}) {
        PreviewWndProc(ctx, m);
        EXPECT_FALSE(ctx.Control.StopRequested);
    }
    PreviewWndProc(ctx, WindowMessage::Destroy);
    EXPECT_TRUE(ctx.Control.StopRequested);
    ctx.Control.StopRequested = false;
    PreviewWndProc(ctx, WindowMessage::Close);
    EXPECT_TRUE(ctx.Control.StopRequested);
}

TEST_F(StopRulesTest, TryOutWindowIgnoresPointerMoves) {
    SaverWindowListener listener(ctx, /*mouseMoves=*/false);
    listener.OnMouseMove(0, 0);
    listener.OnMouseMove(500, 500);
    EXPECT_FALSE(ctx.Control.StopRequested);
    ctx.Control.Input.InputArmed = true;
    listener.OnMessage(WindowMessage::LeftButtonDown);
    EXPECT_TRUE(ctx.Control.StopRequested);
}

} // namespace
} // namespace veska::test

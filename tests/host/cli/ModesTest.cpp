// The entry point: which argument selects which mode, the single-instance
// lock, the exit codes and the error box.
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "host/cli/Modes.h"
#include "tests/host/HostFakes.h"

namespace veska::test {
namespace {

struct LetterCase {
    std::vector<std::string> args;
    std::optional<char> letter;
};

class ModeLetterTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ModeLetterTest, OnlyTheSecondCharacterCountsInEitherCase) {
    EXPECT_EQ(ModeLetter(GetParam().args), GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ModeLetterTest,
                         ::testing::Values(LetterCase{{"/s"}, 'S'}, LetterCase{{"/S"}, 'S'},
                                           LetterCase{{"-s"}, 'S'}, LetterCase{{"xs"}, 'S'},
                                           LetterCase{{"/scr"}, 'S'}, LetterCase{{"/c:1234"}, 'C'},
                                           LetterCase{{"/p", "77"}, 'P'}, LetterCase{{"/a"}, 'A'},
                                           LetterCase{{"/"}, std::nullopt},
                                           LetterCase{{"s"}, std::nullopt},
                                           LetterCase{{""}, std::nullopt},
                                           LetterCase{{}, std::nullopt}));

TEST(ParseWindowHandleTest, DecimalNumbersFromZeroUpToTheSignedLimit) {
    EXPECT_EQ(ParseWindowHandle("1234"), 1234);
    EXPECT_EQ(ParseWindowHandle("0"), 0);
    EXPECT_EQ(ParseWindowHandle("  42"), 42);
    EXPECT_EQ(ParseWindowHandle("+7"), 7);
    EXPECT_EQ(ParseWindowHandle("2147483647"), 2147483647);
}

TEST(ParseWindowHandleTest, AnythingElseIsAConversionError) {
    for (const char* text :
         {"abc", "", " ", "12x", "12 ", "0x10", "-", "2147483648", "99999999999999999999"}) {
        EXPECT_THROW(ParseWindowHandle(text), EConvertError) << text;
    }
    try {
        ParseWindowHandle("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
    EXPECT_THROW(ParseWindowHandle("-5"), EConvertError);
}

TEST(EntryErrorTextTest, NamesTheSupportAddressAndQuotesTheMessage) {
    EXPECT_EQ(EntryErrorText("boom"), std::string("Unknown Error!\rPlease e-mail to ") +
                                          VESKA_SUPPORT_EMAIL + " the message: \r\"boom\"");
}

std::vector<std::string> g_changeCalls;
std::uint32_t Change(const char* key, void* window, std::uint32_t r1, std::uint32_t r2) {
    g_changeCalls.push_back(std::string(key) + " " +
                            std::to_string(reinterpret_cast<std::intptr_t>(window)) + " " +
                            std::to_string(r1) + " " + std::to_string(r2));
    return 5;
}

class EntryPointTest : public ::testing::Test {
protected:
    EntryPointTest() {
        g_changeCalls.clear();
        system.libraries["MPR.dll"] = {
            {"PwdChangePasswordA", reinterpret_cast<ProcAddress>(&Change)}};
    }
    int Run(std::vector<std::string> args) { return EntryPoint(args, app, system, front); }

    FakeApp app;
    FakeSystem system;
    FakeFrontEnd front;
};

TEST_F(EntryPointTest, SettingsShowTheDialogUnderTheTitleAndNeverTouchTheLock) {
    system.otherInstance = true;
    EXPECT_EQ(Run({"/c:1234"}), 138);
    EXPECT_EQ(front.dialogs, 1);
    EXPECT_EQ(front.titles, (std::vector<std::string>{"Veska Screen Saver by Quorvan."}));
    EXPECT_TRUE(system.lockNames.empty());
}

TEST_F(EntryPointTest, AnotherInstanceEndsEveryOtherModeWith138) {
    system.otherInstance = true;
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"/s"}, {"/p", "12"}, {"/a", "12"}, {}, {"/x"}}) {
        EXPECT_EQ(Run(args), 138);
    }
    EXPECT_EQ(front.saverWindows, 0);
    EXPECT_TRUE(front.previewParents.empty());
    EXPECT_EQ(system.lockNames.back(), "VESKA Screen Saver by Quorvan.");
}

TEST_F(EntryPointTest, NoModeTakesTheLockReleasesItAndEndsWithZero) {
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(Run({"/"}), 0);
    EXPECT_EQ(Run({"/q"}), 0);
    EXPECT_EQ(system.lockNames.size(), 3u);
    EXPECT_FALSE(system.lockHeld);
    EXPECT_TRUE(system.messages.empty());
}

TEST_F(EntryPointTest, PasswordChangeIsCalledWithTheProviderAndTheWindow) {
    EXPECT_EQ(Run({"/a", "1234"}), 0);
    EXPECT_EQ(g_changeCalls, (std::vector<std::string>{"SCRSAVE 1234 0 0"}));
    EXPECT_EQ(system.unloads, 1);
}

TEST_F(EntryPointTest, PasswordChangeWithoutAUsableWindowDoesNothing) {
    EXPECT_EQ(Run({"/a"}), 0);
    EXPECT_EQ(Run({"/a", "abc"}), 0);
    EXPECT_EQ(Run({"/a", "-3"}), 0);
    EXPECT_TRUE(g_changeCalls.empty());
    EXPECT_TRUE(system.messages.empty());
}

TEST_F(EntryPointTest, PreviewWithoutAHandleRunsNothing) {
    EXPECT_EQ(Run({"/p"}), 0);
    EXPECT_TRUE(front.previewParents.empty());
}

TEST_F(EntryPointTest, ABadPreviewHandleEndsInTheErrorBoxAndReleasesTheLock) {
    EXPECT_EQ(Run({"/p", "abc"}), 0);
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0], EntryErrorText("'abc' is not a valid integer value"));
    EXPECT_FALSE(system.lockHeld);
}

TEST_F(EntryPointTest, PreviewErrorsBeforeDrawingEndInTheErrorBox) {
    // No font, no poems beside the executable.
    EXPECT_EQ(Run({"/P", "4321"}), 0);
    EXPECT_EQ(front.previewParents, (std::vector<NativeHandle>{4321}));
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0].rfind("Unknown Error!\rPlease e-mail to ", 0), 0u);
}

TEST_F(EntryPointTest, AFailedFullScreenStartShowsTheErrorItselfAndEndsWithZero) {
    EXPECT_EQ(Run({"/s"}), 0);
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0].find("Unknown Error!"), std::string::npos);
    EXPECT_EQ(front.saverWindows, 0);
    EXPECT_FALSE(system.lockHeld);
}

TEST_F(EntryPointTest, TheFullScreenRunHoldsTheLockAndLoadsTheHooks) {
    // The start fails (no files), but the lock was held and the hooks asked.
    Run({"/s"});
    EXPECT_EQ(system.lockNames.size(), 1u);
    EXPECT_EQ(system.loadedNames, (std::vector<std::string>{"password.cpl", "MPR.dll"}));
}

} // namespace
} // namespace veska::test

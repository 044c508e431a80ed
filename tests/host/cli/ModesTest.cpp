// The table of modes and the entry point it frames: the switch's letter, the
// single-instance lock, the exit codes, the error box, what each mode needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Errors.h"
#include "base/Random.h"
#include "host/cli/Modes.h"
#include "tests/host/HostFakes.h"

namespace veska::test {
namespace {

struct LetterCase {
    std::string text;
    std::optional<char> letter;
};

class SwitchLetterTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(SwitchLetterTest, OnlyTheSecondCharacterCountsInEitherCase) {
    EXPECT_EQ(SwitchLetter(GetParam().text), GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SwitchLetterTest,
    ::testing::Values(LetterCase{"/s", 'S'}, LetterCase{"/S", 'S'}, LetterCase{"-s", 'S'},
                      LetterCase{"xs", 'S'}, LetterCase{"/scr", 'S'}, LetterCase{"/c:1234", 'C'},
                      LetterCase{"/p", 'P'}, LetterCase{"/a", 'A'}, LetterCase{"/", std::nullopt},
                      LetterCase{"s", std::nullopt}, LetterCase{"", std::nullopt}));

TEST(ParseWindowHandleTest, DecimalNumbersFromZeroUpToTheSignedLimit) {
    EXPECT_EQ(ParseWindowHandle("1234"), 1234);
    EXPECT_EQ(ParseWindowHandle("0"), 0);
    EXPECT_EQ(ParseWindowHandle("  42"), 42);
    EXPECT_EQ(ParseWindowHandle("+7"), 7);
    EXPECT_EQ(ParseWindowHandle("2147483647"), 2147483647);
    // As X11 programs write ids, and --window-id takes them.
    EXPECT_EQ(ParseWindowHandle("0x10"), 16);
    EXPECT_EQ(ParseWindowHandle("0X2a00003"), 0x2a00003);
}

TEST(ParseWindowHandleTest, AnythingElseIsAConversionError) {
    for (const char* text : {"abc", "", " ", "12x", "12 ", "0x", "0x1g", "0x100000000", "-",
                             "2147483648", "99999999999999999999"}) {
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
    int Run(std::vector<std::string> args) {
        ModeServices services{app, system, &front};
        services.Note = [this](const std::string& text) { notes.push_back(text); };
        const CommandLine line = ParseCommandLine(args);
        if (const std::optional<int> end =
                PrepareRun(line, [this](const std::string& why) { refusals.push_back(why); }))
            return *end;
        return RunMode(services, line);
    }

    FakeApp app;
    FakeSystem system;
    FakeFrontEnd front;
    std::vector<std::string> notes;
    std::vector<std::string> refusals;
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
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"/s"}, {"/p", "12"}, {"/a", "12"}, {"/x"}, {"--window"}, {}}) {
        EXPECT_EQ(Run(args), 138) << (args.empty() ? "(none)" : args[0]);
    }
    EXPECT_EQ(front.saverWindows, 0);
    EXPECT_TRUE(front.previewParents.empty());
    EXPECT_TRUE(front.tryOutSizes.empty());
    EXPECT_EQ(system.lockNames.back(), "VESKA Screen Saver by Quorvan.");
    // XScreenSaver may run a hack per screen, overlapping: no lock for them.
    system.lockNames.clear();
    Run({"--root"});
    Run({"--window-id", "0x400001"});
    EXPECT_TRUE(system.lockNames.empty());
    EXPECT_EQ(front.hackWindows, 0); // the start failed first: no font here
}

TEST_F(EntryPointTest, NoModeTakesTheLockReleasesItAndEndsWithZeroAndANote) {
    EXPECT_EQ(Run({"/"}), 0);
    EXPECT_EQ(Run({"/q"}), 0);
    EXPECT_EQ(Run({"foo"}), 0);
    EXPECT_EQ(system.lockNames.size(), 3u);
    EXPECT_FALSE(system.lockHeld);
    EXPECT_TRUE(system.messages.empty());
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[2], "'foo' names no mode (/s, /p ID, /c, /a ID): nothing to do");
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
    EXPECT_EQ(Run({"/a", "0"}), 0);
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

// What each mode needs before it runs: a display, an X11 window of another
// program, or nothing; and whether Qt may start lean (a page and no text).
TEST(ModeTableTest, EachModeSaysWhatItNeedsAndWhereItIsShown) {
    struct Case {
        std::vector<std::string> args;
        Needs display;
        bool pageOnly;
        DisplayServer inWaylandSession;
    };
    using enum Needs;
    using D = DisplayServer;
    const Case cases[] = {
        {{"/s"}, Display, true, D::Wayland},
        {{"-S", "--x11"}, Display, true, D::X11},
        {{"/p", "1234"}, X11Window, true, D::X11},
        {{"/p"}, Nothing, false, D::Wayland}, // no window to show it in
        {{"/c"}, Display, false, D::Wayland},
        {{"/c:1234"}, Display, false, D::Wayland},
        {{"/a", "1234"}, Nothing, false, D::Wayland},
        {{"/x"}, Nothing, false, D::Wayland},
        {{}, Display, true, D::Wayland},
        {{"--window"}, Display, true, D::Wayland},
        {{"--window", "--x11"}, Display, true, D::X11},
        {{"--root"}, X11Window, true, D::X11},
        {{"--window-id", "0x400001"}, X11Window, true, D::X11},
        {{"--render", "a.png"}, Nothing, false, D::Wayland},
        {{"--record", "a.inkml"}, Nothing, false, D::Wayland},
        {{"--idle", "5"}, Nothing, false, D::Wayland},
        {{"--help"}, Nothing, false, D::Wayland},
    };
    for (const Case& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        const CommandLine line = ParseCommandLine(c.args);
        const ModeRow& row = RowOf(line.Kind);
        EXPECT_EQ(row.Display, c.display) << shown;
        EXPECT_EQ(row.PageOnly(), c.pageOnly) << shown;
        EXPECT_EQ(ChooseDisplayServer(line, true), c.inWaylandSession) << shown;
    }
    // Outside a Wayland session only an explicit --wayland asks for it.
    EXPECT_EQ(ChooseDisplayServer(ParseCommandLine({"/s"}), false), DisplayServer::X11);
    EXPECT_EQ(ChooseDisplayServer(ParseCommandLine({"/s", "--wayland"}), false),
              DisplayServer::Wayland);
    // Every mode has its row.
    for (const Mode mode : {Mode::Password, Mode::Settings, Mode::Preview, Mode::Saver,
                            Mode::NoMode, Mode::NoSwitch, Mode::Window, Mode::Render, Mode::Record,
                            Mode::Root, Mode::WindowId, Mode::Idle, Mode::Help, Mode::Version}) {
        EXPECT_EQ(RowOf(mode).Kind, mode);
    }
}

// With the program's files in place: the settings of the command line reach
// every mode that draws, before or after its switch.
class ModeRunTest : public EntryPointTest {
protected:
    ModeRunTest() {
        SetRng(std::make_unique<DefaultRandom>(7));
        system.executable = folder.Executable();
        folder.WriteFont(3);
        folder.WritePoems(4);
    }
    ~ModeRunTest() override { SetRng(nullptr); }

    ProgramFolder folder;
};

TEST_F(ModeRunTest, SettingsOfTheCommandLineReachEveryModeThatDraws) {
    const std::vector<std::vector<std::string>> runs = {
        {"/s", "--background", "#ff0000"},       {"--background", "#ff0000", "-S"},
        {"/p", "12", "--background", "#ff0000"}, {"--window", "--background", "#ff0000"},
        {"--background", "#ff0000", "--root"},   {"--window-id", "7", "--background", "#ff0000"},
    };
    for (const auto& args : runs) {
        std::int64_t red = -1;
        front.onOpen = [&] {
            app.At(app.NowMicroseconds() + 40'000, [&] {
                red = front.lastCanvas->CountPixels(0x0000FF);
                front.listener->OnMessage(WindowMessage::Destroy);
            });
        };
        Run(args);
        EXPECT_GT(red, 0) << args[0];
        EXPECT_TRUE(system.messages.empty()) << args[0] << ": " << system.messages.front();
        system.messages.clear();
    }
    // The try-out window gets the size asked for.
    front.onOpen = [this] {
        app.At(app.NowMicroseconds() + 40'000,
               [this] { front.listener->OnMessage(WindowMessage::Destroy); });
    };
    Run({"--size", "320x200", "--window"});
    EXPECT_EQ(front.tryOutSizes.back()->Width, 320);
}

TEST_F(ModeRunTest, RecordWritesThePageItsExtensionNamesWithoutWindowOrLock) {
    const std::filesystem::path svg = folder.Poems().parent_path() / "page.svg";
    const std::filesystem::path inkml = folder.Poems().parent_path() / "page.InkML";
    EXPECT_EQ(Run({"--background", "#ff0000", "--record", svg.string(), "--size", "200x100"}), 0);
    EXPECT_EQ(Run({"--record", inkml.string()}), 0);
    EXPECT_EQ(front.saverWindows, 0);
    EXPECT_TRUE(system.lockNames.empty());
    EXPECT_TRUE(system.messages.empty()) << system.messages.front();
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string page = read(svg);
    EXPECT_NE(page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\""),
              std::string::npos);
    // The settings of the command line reach the page.
    EXPECT_NE(page.find("fill=\"#ff0000\""), std::string::npos);
    EXPECT_NE(read(inkml).find("<ink xmlns=\"http://www.w3.org/2003/InkML\">"), std::string::npos);
    // A file that cannot be written ends the run with 1 and says why on
    // stderr, never in a box.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--record", (folder.Poems().parent_path() / "no" / "page.svg").string()}), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("page.svg"), std::string::npos) << said;
    EXPECT_TRUE(system.messages.empty());
    // Nor is a folder replaced by a page.
    const std::filesystem::path folderTarget = folder.Poems().parent_path() / "folder.svg";
    std::filesystem::create_directory(folderTarget);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--record", folderTarget.string()}), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
}

TEST_F(ModeRunTest, AChosenCollectionThatCannotBeReadEndsTheRunBeforeAnyWindow) {
    const std::string missing = (folder.Poems().parent_path() / "missing.pms").string();
    EXPECT_EQ(Run({"/s", "--poems", missing}), 1);
    EXPECT_EQ(front.saverWindows, 0);
    EXPECT_TRUE(system.lockNames.empty());
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals[0].find("missing.pms"), std::string::npos) << refusals[0];
}

} // namespace
} // namespace veska::test

// The real veska under a virtual X server: what the user sees, how the user
// ends it, what it stores, and how it lives beside other instances, foreign
// windows and XScreenSaver.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>

#include "Harness.h"

namespace veska::e2e {
namespace {

constexpr auto kStart = 10s; // from start to a filled page, generously
constexpr auto kEnd = 5s;    // from a request to the process's end, generously

class SaverE2eTest : public ::testing::Test {
protected:
    // Waits until most of `window` (the screen when 0) shows the page's ground.
    bool WaitForPage(unsigned long window = 0) {
        return WaitUntil(
            [&] {
                const QImage shot = session.Screenshot("", window);
                return CountColor(shot, FastSettings().GroundColor) * 2 >
                       std::int64_t{shot.width()} * shot.height();
            },
            kStart, 100ms);
    }

    Session session;
};

TEST_F(SaverE2eTest, FullScreenWritesStrokeByStrokeOverAPictureAndEndsOnAKey) {
    TSaverSettings s = FastSettings();
    s.PoemNumber = 4; // three poems: the first page writes poem 1
    session.WriteSettings(s);
    auto saver = session.Start({"/s"});
    ASSERT_TRUE(WaitForPage()) << saver->Stderr();

    QImage early;
    ASSERT_TRUE(WaitUntil(
        [&] {
            early = session.Screenshot();
            return CountColor(early, s.FontColor) > 0;
        },
        kStart, 20ms));
    std::this_thread::sleep_for(400ms);
    const QImage later = session.Screenshot("saver-full-screen");
    EXPECT_GT(CountColor(later, s.FontColor), CountColor(early, s.FontColor));
    EXPECT_GT(CountColor(later, s.PictColor), 500); // the picture under it
    EXPECT_TRUE(saver->Running());

    session.XDoTool({"key", "a"});
    EXPECT_EQ(saver->Wait(kEnd), 0);
    EXPECT_EQ(session.StoredPoemNumber(), 1);
}

// The height of the ink of `color` on the screen, 0 when there is none.
int InkHeight(const QImage& shot, TColor color) {
    int top = shot.height(), bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        if (CountColor(shot, color, QRect(0, y, shot.width(), 1)) == 0) continue;
        top = std::min(top, y);
        bottom = y;
    }
    return bottom < 0 ? 0 : bottom - top + 1;
}

// Settings given on the command line are this run's, on either side of /s.
TEST_F(SaverE2eTest, SettingsOfTheCommandLineTakeEffectBeforeOrAfterTheSwitch) {
    const std::filesystem::path poems = session.Folder() / "one-word.pms";
    {
        std::ofstream out(poems, std::ios::binary);
        out << "Mild\r\n~next part~\r\n";
    }
    const TColor ground = 0x00FF00FF, ink = 0x0000FFFF; // magenta, yellow
    const std::vector<std::string> settings = {
        "--background", "#ff00ff", "--font-color", "#ffff00",      "--no-pictures", "--speed", "80",
        "--pause",      "60",      "--poems",      poems.string(), "--seed",        "5"};
    std::map<std::string, int> heights;
    for (const std::string size : {"60", "10"}) {
        for (const bool before : {true, false}) {
            std::vector<std::string> args = settings;
            args.insert(args.end(), {"--font-size", size});
            args.insert(before ? args.end() : args.begin(), "/s");
            auto saver = session.Start(args);
            // The word is written once its ink stops growing.
            std::int64_t last = -1;
            QImage shot;
            ASSERT_TRUE(WaitUntil(
                [&] {
                    shot = session.Screenshot();
                    const std::int64_t now = CountColor(shot, ink);
                    const bool done = now > 0 && now == last;
                    last = now;
                    return done;
                },
                kStart, 300ms))
                << saver->Stderr();
            EXPECT_GT(CountColor(shot, ground) * 2, std::int64_t{shot.width()} * shot.height());
            const int height = InkHeight(shot, ink);
            if (heights.count(size) != 0) {
                EXPECT_EQ(height, heights[size]) << "size " << size;
            }
            heights[size] = height;
            session.XDoTool({"key", "a"});
            EXPECT_EQ(saver->Wait(kEnd), 0);
        }
    }
    EXPECT_GT(heights["60"], 4 * heights["10"]) << heights["60"] << " vs " << heights["10"];
}

TEST_F(SaverE2eTest, MovesOfTwoPixelsKeepItRunningAThirdEndsIt) {
    session.XDoTool({"mousemove", "500", "500"});
    auto saver = session.Start({"/s"});
    ASSERT_TRUE(WaitForPage());
    session.XDoTool({"mousemove", "501", "500"}); // the first move: the reference
    session.XDoTool({"mousemove", "503", "502"});
    session.XDoTool({"mousemove", "499", "498"});
    EXPECT_FALSE(saver->Wait(700ms)) << "ended within two pixels";
    session.XDoTool({"mousemove", "504", "502"});
    EXPECT_EQ(saver->Wait(kEnd), 0);
}

class ButtonE2eTest : public SaverE2eTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonE2eTest, AClickEndsIt) {
    auto saver = session.Start({"/s"});
    ASSERT_TRUE(WaitForPage());
    session.XDoTool({"click", GetParam()});
    EXPECT_EQ(saver->Wait(kEnd), 0);
}

INSTANTIATE_TEST_SUITE_P(LeftMiddleRight, ButtonE2eTest, ::testing::Values("1", "2", "3"));

TEST_F(SaverE2eTest, OtherInstancesEndAtOnceWith138AndACrashedOneBlocksNothing) {
    auto first = session.Start({"/s"});
    ASSERT_TRUE(WaitForPage());
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"/s"}, {"/p", "12"}, {"/a", "12"}, {}, {"--window"}}) {
        auto second = session.Start(args);
        EXPECT_EQ(second->Wait(kEnd), 138) << (args.empty() ? "no argument" : args[0]);
    }
    first->Signal(SIGKILL);
    EXPECT_EQ(first->Wait(kEnd), 128 + SIGKILL);

    auto next = session.Start({"/s"});
    EXPECT_FALSE(next->Wait(1500ms)) << "the dead instance's lock was still held";
    session.XDoTool({"key", "Escape"});
    EXPECT_EQ(next->Wait(kEnd), 0);
}

struct SignalCase {
    int signal;
    std::vector<std::string> args;
};

class SignalE2eTest : public SaverE2eTest, public ::testing::WithParamInterface<SignalCase> {};

// SIGTERM, SIGINT and SIGHUP are close requests in every mode that writes
// pages, and the poem number is stored.
TEST_P(SignalE2eTest, ASignalEndsTheRunAndThePoemIsStored) {
    TSaverSettings s = FastSettings();
    s.PoemNumber = 5; // the first page writes poem 2
    session.WriteSettings(s);
    auto saver = session.Start(GetParam().args);
    ASSERT_TRUE(
        WaitUntil([&] { return CountColor(session.Screenshot(), s.FontColor) > 0; }, kStart, 100ms))
        << saver->Stderr();
    saver->Signal(GetParam().signal);
    EXPECT_EQ(saver->Wait(kEnd), 0) << saver->Stderr();
    EXPECT_EQ(session.StoredPoemNumber(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryCloseSignal, SignalE2eTest,
                         ::testing::Values(SignalCase{SIGTERM, {"/s"}}, SignalCase{SIGINT, {"/s"}},
                                           SignalCase{SIGHUP, {"/s"}},
                                           SignalCase{SIGHUP, {"--window"}},
                                           SignalCase{SIGHUP, {"--root"}}));

// However early it comes (the files loading, the window being made, the
// first page not yet begun), SIGTERM ends the run.
TEST_F(SaverE2eTest, ASignalDuringTheStartEndsTheRun) {
    for (const char* mode : {"/s", "--window"}) {
        for (const auto delay : {150ms, 400ms, 800ms, 1500ms}) {
            auto saver = session.Start({mode});
            std::this_thread::sleep_for(delay);
            saver->Signal(SIGTERM);
            EXPECT_TRUE(saver->Wait(kEnd).has_value())
                << mode << " still runs after a signal " << delay.count() << " ms after its start";
            saver->Signal(SIGKILL);
            saver->Wait(kEnd);
        }
    }
}

TEST_F(SaverE2eTest, PreviewDrawsInsideAForeignWindowAndEndsWithIt) {
    const std::vector<std::uint8_t> settings = session.SettingsBytes();
    unsigned long parent = 0;
    auto window = session.StartParentWindow(320, 240, 100, 100, &parent);
    auto preview = session.Start({"/p", std::to_string(parent)});
    ASSERT_TRUE(WaitForPage(parent)) << preview->Stderr();
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shot = session.Screenshot("", parent);
            return CountColor(shot, FastSettings().PictColor) > 50;
        },
        kStart, 100ms));
    const QImage screen = session.Screenshot("saver-preview");
    // Inside the parent only: the rest of the screen keeps its black.
    EXPECT_EQ(CountColor(screen, FastSettings().GroundColor, QRect(0, 0, 100, 768)), 0);
    EXPECT_GT(CountColor(screen, FastSettings().GroundColor, QRect(100, 100, 320, 240)), 0);

    window->WriteLine("destroy");
    EXPECT_EQ(preview->Wait(kEnd), 0);
    EXPECT_EQ(session.SettingsBytes(), settings);
}

TEST_F(SaverE2eTest, RootModeDrawsIntoXScreenSaversWindowWithoutTheLock) {
    TSaverSettings s = FastSettings();
    s.PoemNumber = 4;
    session.WriteSettings(s);
    unsigned long hackWindow = 0;
    unsigned long demoWindow = 0;
    auto window1 = session.StartParentWindow(500, 400, 0, 0, &hackWindow);
    auto window2 = session.StartParentWindow(200, 150, 600, 0, &demoWindow);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", hackWindow);
    auto root = session.Start({"--root"}, {std::string("XSCREENSAVER_WINDOW=") + hex});
    auto demo = session.Start({"-window-id", std::to_string(demoWindow)});
    ASSERT_TRUE(WaitForPage(hackWindow)) << root->Stderr();
    ASSERT_TRUE(WaitForPage(demoWindow)) << demo->Stderr();
    session.Screenshot("saver-root-and-window-id");

    root->Signal(SIGTERM);
    EXPECT_EQ(root->Wait(kEnd), 0);
    EXPECT_EQ(session.StoredPoemNumber(), 1);
    EXPECT_TRUE(demo->Running());
    demo->Signal(SIGTERM);
    EXPECT_EQ(demo->Wait(kEnd), 0);
    EXPECT_EQ(session.StoredPoemNumber(), 1); // a preview stores nothing
}

// XScreenSaver's settings panel previews a hack by appending --window-id to
// its programs: line, which already says --root, and passes the panel's
// settings and standard hack options along.
TEST_F(SaverE2eTest, XScreenSaversPreviewCommandDrawsInItsWindowWithItsSettings) {
    const std::vector<std::uint8_t> settings = session.SettingsBytes();
    unsigned long hackWindow = 0;
    unsigned long previewWindow = 0;
    auto window1 = session.StartParentWindow(300, 200, 0, 0, &hackWindow);
    auto window2 = session.StartParentWindow(320, 240, 400, 300, &previewWindow);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", previewWindow);
    const TColor olive = 0x00008080;
    auto preview = session.Start(
        {"--root", "-fps", "--background", "olive", "--no-pictures", "--window-id", hex},
        {"XSCREENSAVER_WINDOW=" + std::to_string(hackWindow)});
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shot = session.Screenshot("", previewWindow);
            return CountColor(shot, olive) * 2 > std::int64_t{shot.width()} * shot.height();
        },
        kStart, 100ms))
        << preview->Stderr();
    const QImage screen = session.Screenshot("saver-xscreensaver-preview");
    EXPECT_EQ(CountColor(screen, olive, QRect(0, 0, 300, 200)), 0);
    EXPECT_EQ(CountColor(screen, FastSettings().GroundColor, QRect(400, 300, 320, 240)), 0);
    EXPECT_EQ(CountColor(screen, FastSettings().PictColor, QRect(400, 300, 320, 240)), 0);

    preview->Signal(SIGTERM);
    EXPECT_EQ(preview->Wait(kEnd), 0);
    EXPECT_EQ(session.SettingsBytes(), settings);
}

TEST_F(SaverE2eTest, SettingsGivenToAHackRunAreUsedButOnlyThePoemNumberIsStored) {
    TSaverSettings s = FastSettings();
    s.PoemNumber = 4;
    session.WriteSettings(s);
    unsigned long hackWindow = 0;
    auto window = session.StartParentWindow(300, 200, 0, 0, &hackWindow);
    const TColor olive = 0x00008080;
    auto root = session.Start({"--root", "--background", "olive", "--font-size", "60", "--pause",
                               "60", "--no-pictures", "--no-shuffle"},
                              {"XSCREENSAVER_WINDOW=" + std::to_string(hackWindow)});
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shot = session.Screenshot("", hackWindow);
            return CountColor(shot, olive) * 2 > std::int64_t{shot.width()} * shot.height();
        },
        kStart, 100ms))
        << root->Stderr();
    root->Signal(SIGTERM);
    EXPECT_EQ(root->Wait(kEnd), 0);
    // The stored 4 was read as the start of the ordered collection of three;
    // the run wrote poem 1 and stored that, and nothing of its own options.
    TSaverSettings expected = s;
    expected.PoemNumber = 1;
    const veska::SettingsBytes bytes = EncodeSettings(expected);
    EXPECT_EQ(session.SettingsBytes(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST_F(SaverE2eTest, AFailedStartShowsTheErrorAndLeavesTheSettingsAlone) {
    std::filesystem::remove(session.Folder() / "veska.fon");
    const std::vector<std::uint8_t> settings = session.SettingsBytes();
    auto saver = session.Start({"/s"});
    ASSERT_TRUE(WaitUntil(
        [&] {
            return RunToEnd({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Veska$"},
                            session.Env()) == 0;
        },
        kStart, 200ms));
    session.Screenshot("saver-failed-start");
    EXPECT_TRUE(saver->Running()) << "the message must wait for the user";
    EXPECT_NE(saver->Stderr().find("veska.fon"), std::string::npos) << saver->Stderr();
    // No window manager: the box gets the focus first. (A key sent to the
    // box itself would fail on its release, the box being gone by then.)
    session.XDoTool({"search", "--onlyvisible", "--name", "^Veska$", "windowfocus"});
    session.XDoTool({"key", "Return"});
    EXPECT_EQ(saver->Wait(kEnd), 0);
    EXPECT_EQ(session.SettingsBytes(), settings);
}

TEST_F(SaverE2eTest, APlantedPasswordLibraryIsNeverLoaded) {
    for (const char* name : {"password.cpl", "MPR.dll", "libpassword.cpl.so"}) {
        std::filesystem::copy_file(PLANTED_LIBRARY, session.Folder() / name);
    }
    const std::filesystem::path marker = session.Folder() / "loaded";
    auto saver = session.Start({"/s"}, {"VESKA_PLANTED_MARKER=" + marker.string(),
                                        "LD_LIBRARY_PATH=" + session.Folder().string()});
    ASSERT_TRUE(WaitForPage());
    session.XDoTool({"key", "space"});
    // A loaded check would refuse: the run would go on.
    EXPECT_EQ(saver->Wait(kEnd), 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(SaverE2eTest, AnUncoveredPageShowsWhatWasWrittenBefore) {
    auto saver = session.Start({"/s"});
    ASSERT_TRUE(WaitForPage());
    const QRect area(200, 150, 500, 400);
    QImage before;
    ASSERT_TRUE(WaitUntil(
        [&] {
            before = session.Screenshot();
            return CountColor(before, FastSettings().PictColor, area) > 200;
        },
        kStart, 100ms));
    unsigned long cover = 0;
    auto window =
        session.StartParentWindow(area.width(), area.height(), area.x(), area.y(), &cover);
    const QImage covered = session.Screenshot();
    EXPECT_EQ(CountColor(covered, FastSettings().PictColor, area), 0);
    window->WriteLine("destroy");
    std::this_thread::sleep_for(300ms);
    const QImage after = session.Screenshot("saver-uncovered");
    // Every stroke that was there before is there again: no pixel of ink
    // shows the page's ground or the window that covered it. The pen goes on
    // writing meanwhile, so a pixel of ink may have changed where new ink
    // comes near it (the rim of antialiased ink blends with the next stroke).
    const TSaverSettings s = FastSettings();
    const auto rgb = [](QRgb p) { return static_cast<std::uint32_t>(p) & 0xFFFFFF; };
    const std::uint32_t ground = ScreenColor(s.GroundColor) & 0xFFFFFF;
    std::int64_t lost = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::uint32_t was = rgb(before.pixel(x, y));
            const std::uint32_t now = rgb(after.pixel(x, y));
            if (was != ground && now != was)
                lost += now == ground || now == rgb(covered.pixel(x, y));
        }
    }
    EXPECT_EQ(lost, 0);
    session.XDoTool({"key", "a"});
    EXPECT_EQ(saver->Wait(kEnd), 0);
}

TEST_F(SaverE2eTest, TheTryOutWindowIsAnOrdinaryWindowThatEndsOnAKey) {
    auto saver = session.Start({"--window", "--size", "400x300"});
    ASSERT_TRUE(WaitUntil(
        [&] {
            return RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^Veska$"},
                            session.Env()) == 0;
        },
        kStart, 100ms));
    // A page of its own size, not the screen's.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::int64_t ground =
                CountColor(session.Screenshot(), FastSettings().GroundColor);
            return ground > 400 * 300 / 2 && ground <= 400 * 300;
        },
        kStart, 100ms));
    // Pointer moves are no reason to end a window the user works beside.
    session.XDoTool({"mousemove", "10", "10", "mousemove", "100", "100"});
    EXPECT_FALSE(saver->Wait(500ms));
    session.XDoTool({"search", "--onlyvisible", "--name", "^Veska$", "windowfocus"});
    session.XDoTool({"key", "q"});
    EXPECT_EQ(saver->Wait(kEnd), 0);
}

TEST_F(SaverE2eTest, ModesWithoutAWindowEndAtOnce) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"/a", "1234"}, {"/a"}, {"/p"}, {"/x"}, {"/"}}) {
        auto run = session.Start(args);
        EXPECT_EQ(run->Wait(kEnd), 0) << args[0];
    }
    // A switch that names no mode says so.
    auto foo = session.Start({"foo"});
    EXPECT_EQ(foo->Wait(kEnd), 0);
    EXPECT_EQ(foo->Stderr(), "veska: 'foo' names no mode (/s, /p ID, /c, /a ID): nothing to do\n");
    // What cannot be run: one line naming it, one pointing to --help, exit 2.
    struct Refused {
        std::vector<std::string> args;
        std::string line;
    };
    for (const Refused& r :
         std::vector<Refused>{{{"--render"}, "veska: --render needs a value"},
                              {{"/s", "foo"}, "veska: unexpected argument 'foo' after '/s'"},
                              {{"/s", "--bogus"}, "veska: unknown option '--bogus'"},
                              {{"/s", "--speed", "999"},
                               "veska: --speed takes a whole number from 1 to 80, not '999'"},
                              // A window that is no window: never a box waiting for nobody.
                              {{"/p", "abc"}, "veska: 'abc' is not a valid integer value"}}) {
        auto bad = session.Start(r.args);
        EXPECT_EQ(bad->Wait(kEnd), 2) << r.args[0];
        EXPECT_EQ(bad->Stderr(), r.line + "\nTry 'veska --help'.\n");
    }
}

TEST_F(SaverE2eTest, RenderWritesOneFinishedPageWithoutADisplay) {
    const std::filesystem::path png = session.Folder() / "page.png";
    auto render =
        session.Start({"--render", png.string(), "--size", "400x300", "--seed", "3"}, {"DISPLAY="});
    ASSERT_EQ(render->Wait(kEnd), 0) << render->Stderr();
    EXPECT_NE(render->Stdout().find(png.string()), std::string::npos);
    const QImage page(QString::fromStdString(png.string()));
    ASSERT_EQ(page.size(), QSize(400, 300));
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountColor(rgb, FastSettings().GroundColor), 400 * 300 / 2);
    EXPECT_GT(CountColor(rgb, FastSettings().FontColor), 100);
    EXPECT_GT(CountColor(rgb, FastSettings().PictColor), 100);
}

// A modal box or dialog with nobody to close it must not keep a session
// from ending its saver.
TEST_F(SaverE2eTest, ASignalEndsTheErrorBoxAndTheSettingsDialogWithinASecond) {
    struct Case {
        const char* mode;
        bool removeFont;
        int signal;
    };
    for (const Case c :
         {Case{"/s", true, SIGTERM}, Case{"/c", false, SIGTERM}, Case{"/c", false, SIGHUP}}) {
        if (c.removeFont) std::filesystem::remove(session.Folder() / "veska.fon");
        auto run = session.Start({c.mode});
        ASSERT_TRUE(WaitUntil(
            [&] {
                return RunToEnd({"xdotool", "search", "--onlyvisible", "--pid",
                                 std::to_string(run->Pid())},
                                session.Env()) == 0;
            },
            kStart, 200ms))
            << c.mode;
        run->Signal(c.signal);
        EXPECT_TRUE(run->Wait(1s).has_value()) << c.mode << " still runs";
    }
}

TEST_F(SaverE2eTest, WithoutADisplayEveryModeThatNeedsOneSaysSoAndEndsWith1) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"/s"},
                                                                  {"/c"},
                                                                  {"/p", "1234"},
                                                                  {"--window"},
                                                                  {},
                                                                  {"--root"},
                                                                  {"--window-id", "0x1234"}}) {
        const std::string shown = args.empty() ? "no argument" : args[0];
        auto run = session.Start(args, {"DISPLAY="});
        EXPECT_EQ(run->Wait(kEnd), 1) << shown;
        EXPECT_EQ(run->Stderr(), "veska: no display: DISPLAY is not set\n") << shown;
    }
}

TEST_F(SaverE2eTest, HackModesReportErrorsOnStderrWithoutAWindow) {
    std::filesystem::remove(session.Folder() / "veska.fon");
    unsigned long window = 0;
    auto parent = session.StartParentWindow(300, 200, 0, 0, &window);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--root"}, {"--window-id", std::to_string(window)}, {"--window-id", "0x7ffffff0"}}) {
        auto run = session.Start(args);
        // A box would wait for a user: the run would not end.
        EXPECT_EQ(run->Wait(kEnd), 1) << args[0];
        EXPECT_NE(run->Stderr().find("veska: "), std::string::npos) << args[0];
    }
}

} // namespace
} // namespace veska::e2e

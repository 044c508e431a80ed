// The Linux front end's own options.
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "host/cli/CommandLine.h"
#include "settings/SettingsFile.h"
#include "settings/dialog/ParsControls.h"

namespace veska {
namespace {

TEST(ExtraModesTest, ClassicSwitchesAreNotExtraModes) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"/s"}, {"-s"}, {"/p", "12"}, {"-c"}, {"--"}, {"-"}}) {
        EXPECT_EQ(ParseExtraMode(args).Kind, ExtraModeKind::None);
    }
}

TEST(ExtraModesTest, RenderTakesItsFileSizeAndSeedInAnyOrder) {
    const ExtraMode m = ParseExtraMode({"--render", "out.png", "--seed", "9", "--size", "640x480"});
    EXPECT_EQ(m.Kind, ExtraModeKind::Render);
    EXPECT_EQ(m.File, "out.png");
    ASSERT_TRUE(m.Size);
    EXPECT_EQ(m.Size->Width, 640);
    EXPECT_EQ(m.Size->Height, 480);
    EXPECT_EQ(m.Seed, 9u);
    EXPECT_FALSE(m.PixelExact);
    EXPECT_FALSE(ParseExtraMode({"-render", "a.png"}).Size);
    EXPECT_TRUE(ParseExtraMode({"--pixel-exact", "--render", "a.png"}).PixelExact);
}

TEST(ExtraModesTest, XScreenSaverConventionsWithOneOrTwoHyphens) {
    EXPECT_EQ(ParseExtraMode({"-root"}).Kind, ExtraModeKind::Root);
    EXPECT_EQ(ParseExtraMode({"--root"}).Kind, ExtraModeKind::Root);
    EXPECT_EQ(ParseExtraMode({"--window"}).Kind, ExtraModeKind::Window);
    const ExtraMode hex = ParseExtraMode({"-window-id", "0x2A00003"});
    EXPECT_EQ(hex.Kind, ExtraModeKind::WindowId);
    EXPECT_EQ(hex.WindowId, 0x2A00003);
    EXPECT_EQ(ParseExtraMode({"--window-id", "44040195"}).WindowId, 44040195);
}

TEST(ExtraModesTest, MalformedOptionsAreRefusedWithAMessage) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--render"},
                                               {"--render", "a.png", "--size", "0x10"},
                                               {"--render", "a.png", "--size", "100x"},
                                               {"--render", "a.png", "--size", "20000x10"},
                                               {"--render", "a.png", "--size", "-4x10"},
                                               {"--render", "a.png", "--seed", "x"},
                                               {"--render", "a.png", "--bogus"},
                                               {"--root", "--size", "10x10"},
                                               {"--window", "--pixel-exact"},
                                               {"--render", "a.png", "--root"},
                                               {"--root", "stray"},
                                               {"--root", "-visual"},
                                               {"--window-id"},
                                               {"--window-id", "0"},
                                               {"--window-id", "0x"},
                                               {"--window-id", "0x100000000"},
                                               {"--window-id", "12ab"}}) {
        EXPECT_THROW(ParseExtraMode(args), EConvertError) << args[0] << " " << args.size();
    }
}

TEST(ExtraModesTest, WindowIdWinsOverRootAndHackOptionsAreIgnored) {
    const ExtraMode m =
        ParseExtraMode({"-root", "-fps", "-visual", "default", "-install", "--noinstall", "-mono",
                        "-no-fps", "-window-id", "0x2c00001"});
    EXPECT_EQ(m.Kind, ExtraModeKind::WindowId);
    EXPECT_EQ(m.WindowId, 0x2c00001);
    EXPECT_TRUE(m.Overrides.given.empty());
    EXPECT_EQ(ParseExtraMode({"--window-id", "7", "--root"}).Kind, ExtraModeKind::WindowId);
    // Like XScreenSaver's hacks, options without a mode run in a window.
    EXPECT_EQ(ParseExtraMode({"-fps"}).Kind, ExtraModeKind::Window);
    EXPECT_EQ(ParseExtraMode({"--root", "--help"}).Kind, ExtraModeKind::Help);
    EXPECT_EQ(ParseExtraMode({"-version"}).Kind, ExtraModeKind::Version);
}

TEST(ExtraModesTest, IdleTakesItsSecondsAndGoesAlone) {
    const ExtraMode m = ParseExtraMode({"--idle", "300"});
    EXPECT_EQ(m.Kind, ExtraModeKind::Idle);
    EXPECT_EQ(m.IdleSeconds, 300);
    EXPECT_EQ(ParseExtraMode({"-idle", "1"}).IdleSeconds, 1);
    EXPECT_EQ(ParseExtraMode({"--idle", "86400"}).IdleSeconds, 86400);
    EXPECT_EQ(ParseExtraMode({"--idle", "5", "--help"}).Kind, ExtraModeKind::Help);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--idle"},
                                               {"--idle", "0"},
                                               {"--idle", "86401"},
                                               {"--idle", "-5"},
                                               {"--idle", "5s"},
                                               {"--idle", "5", "--window"},
                                               {"--idle", "5", "--root"},
                                               {"--speed", "3", "--idle", "5"}}) {
        EXPECT_THROW(ParseExtraMode(args), EConvertError) << args.back();
    }
    try {
        ParseExtraMode({"--idle", "0"});
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("from 1 to 86400"), std::string::npos) << e.what();
    }
}

TEST(ExtraModesTest, SettingsOptionsReplaceTheirFieldsOnly) {
    const ExtraMode m = ParseExtraMode({"--root",
                                        "--speed",
                                        "80",
                                        "-draw-speed",
                                        "1",
                                        "--pause",
                                        "7",
                                        "--font-size",
                                        "60",
                                        "--width-factor",
                                        "1.5",
                                        "--no-italic",
                                        "--bold",
                                        "-pictures",
                                        "--no-shuffle",
                                        "--font-color",
                                        "#FF8000",
                                        "--picture-color",
                                        "Teal",
                                        "--background",
                                        "black",
                                        "--poems",
                                        "/tmp/other.pms"});
    TSaverSettings s;
    s.PoemNumber = 12;
    s.Italic = 1;
    s.RandNumber = 1;
    s.Reserved40 = 3;
    TSaverSettings expected = s;
    expected.Speed = 80;
    expected.SpeedDraw = 1;
    expected.Pause = 7;
    expected.FontSize = 60;
    expected.WidthFactor = 1.5;
    expected.Italic = 0;
    expected.Bold = 1;
    expected.DrawGround = 1;
    expected.RandNumber = 0;
    expected.FontColor = 0x000080FF;
    expected.PictColor = 0x00808000;
    expected.GroundColor = 0;
    ApplyOverrides(m.Overrides, s, /*previewMode=*/false);
    EXPECT_EQ(s, expected);
    EXPECT_EQ(m.Overrides.poems, "/tmp/other.pms");

    // A preview writes a given speed as much faster as a stored one.
    TSaverSettings preview;
    ApplyOverrides(ParseExtraMode({"--root", "--speed", "4"}).Overrides, preview, true);
    EXPECT_EQ(preview.Speed, 4 * kPreviewSpeedFactor);
    TSaverSettings untouched;
    ApplyOverrides(ParseExtraMode({"--root"}).Overrides, untouched, true);
    EXPECT_EQ(untouched, TSaverSettings{});
}

TEST(ExtraModesTest, ThePenIsChosenForOneRunAndLeavesTheSettingsAlone) {
    EXPECT_EQ(ParseExtraMode({"--root"}).Overrides.pen, std::nullopt);
    EXPECT_EQ(ParseExtraMode({"--root", "--pen", "even"}).Overrides.pen, PenKind::Even);
    EXPECT_EQ(ParseExtraMode({"--pen", "Shaded", "--window"}).Overrides.pen, PenKind::Shaded);
    EXPECT_EQ(
        ParseExtraMode({"--render", "a.png", "-pen", "even", "--pen", "shaded"}).Overrides.pen,
        PenKind::Shaded);
    // The pen is no field of the record.
    TSaverSettings s;
    ApplyOverrides(ParseExtraMode({"--root", "--pen", "even"}).Overrides, s, false);
    EXPECT_EQ(s, TSaverSettings{});
}

TEST(ExtraModesTest, TheHandIsChosenForOneRunAndLeavesTheSettingsAlone) {
    EXPECT_EQ(ParseExtraMode({"--root"}).Overrides.hand, std::nullopt);
    EXPECT_EQ(ParseExtraMode({"--root", "--hand", "classic"}).Overrides.hand, HandKind::Classic);
    EXPECT_EQ(ParseExtraMode({"--hand", "Natural", "--window"}).Overrides.hand, HandKind::Natural);
    EXPECT_EQ(ParseExtraMode({"--render", "a.png", "--hand", "classic", "-hand", "natural"})
                  .Overrides.hand,
              HandKind::Natural);
    TSaverSettings s;
    ApplyOverrides(ParseExtraMode({"--root", "--hand", "classic"}).Overrides, s, false);
    EXPECT_EQ(s, TSaverSettings{});
}

TEST(ExtraModesTest, ValuesOutsideTheDialogsRangesAreRefusedNamingTheRange) {
    const ControlRange& speed = RangeOf(ParsControl::TBSpeed);
    const ControlRange& size = RangeOf(ParsControl::SEFontSize);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string below = std::to_string(speed.min - 1);
    const std::string above = std::to_string(size.max + 1);
    for (const Case& c : std::vector<Case>{
             {{"--root", "--speed", below},
              "--speed takes a whole number from " + std::to_string(speed.min) + " to " +
                  std::to_string(speed.max) + ", not '" + below + "'"},
             {{"--root", "--font-size", above},
              "--font-size takes a whole number from " + std::to_string(size.min) + " to " +
                  std::to_string(size.max)},
             {{"--root", "--pause", "five"}, "--pause takes a whole number"},
             {{"--root", "--pause", "5.5"}, "--pause takes a whole number"},
             {{"--root", "--width-factor", "0"}, "--width-factor takes a number from"},
             {{"--root", "--width-factor", "nan"}, "--width-factor takes a number from"},
             {{"--root", "--background", "#12345"}, "--background takes #rrggbb or a colour name"},
             {{"--root", "--font-color", "chartreuse-ish"}, "--font-color takes #rrggbb"},
             {{"--root", "--poems"}, "--poems needs a value"},
             {{"--root", "--pen", "thick"}, "--pen takes even or shaded, not 'thick'"},
             {{"--root", "--pen"}, "--pen needs a value"},
             {{"--root", "--hand", "copperplate"},
              "--hand takes natural or classic, not 'copperplate'"},
             {{"--root", "--hand"}, "--hand needs a value"},
             {{"--root", "--speed"}, "--speed needs a value"}}) {
        try {
            ParseExtraMode(c.args);
            ADD_FAILURE() << c.args[1] << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The ends of each range are accepted.
    EXPECT_EQ(
        ParseExtraMode({"--root", "--speed", std::to_string(speed.max)}).Overrides.values.Speed,
        speed.max);
    EXPECT_EQ(ParseExtraMode({"--root", "--font-size", std::to_string(size.min)})
                  .Overrides.values.FontSize,
              size.min);
}

// --wayland and --x11 stand anywhere, the classic switches' arguments
// included, and the classic switches read what is left.
TEST(ExtraModesTest, DisplayOptionsStandAnywhereAndLeaveTheRestAsItWas) {
    const ExtraMode s = ParseExtraMode({"/s", "--wayland"});
    EXPECT_EQ(s.Kind, ExtraModeKind::None);
    EXPECT_EQ(s.Server, DisplayServer::Wayland);
    EXPECT_EQ(s.Args, std::vector<std::string>{"/s"});
    const ExtraMode w = ParseExtraMode({"-x11", "--window", "--size", "320x200"});
    EXPECT_EQ(w.Kind, ExtraModeKind::Window);
    EXPECT_EQ(w.Server, DisplayServer::X11);
    EXPECT_EQ(ParseExtraMode({"/p", "12"}).Args, (std::vector<std::string>{"/p", "12"}));
    EXPECT_EQ(ParseExtraMode({"/p", "12"}).Server, DisplayServer::Any);
    for (const auto& args : std::vector<std::vector<std::string>>{{"/s", "--wayland", "--x11"},
                                                                  {"--wayland", "--root"},
                                                                  {"--window-id", "7", "-wayland"},
                                                                  {"/p", "12", "--wayland"}}) {
        EXPECT_THROW(ParseExtraMode(args), EConvertError) << args[0] << " " << args.size();
    }
}

struct DisplayCase {
    std::vector<std::string> args;
    bool waylandSession;
    bool needsDisplay;
    DisplayServer server;
};

class DisplayChoiceTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayChoiceTest, TheSessionsServerUnlessAskedOrTheModeNamesAnX11Window) {
    const DisplayCase& c = GetParam();
    const ExtraMode mode = ParseExtraMode(c.args);
    EXPECT_EQ(NeedsDisplay(mode), c.needsDisplay);
    EXPECT_EQ(ChooseDisplayServer(mode, c.waylandSession), c.server);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayChoiceTest,
    ::testing::Values(DisplayCase{{"/s"}, true, true, DisplayServer::Wayland},
                      DisplayCase{{"/s"}, false, true, DisplayServer::X11},
                      DisplayCase{{"/s", "--x11"}, true, true, DisplayServer::X11},
                      DisplayCase{{"/s", "--wayland"}, false, true, DisplayServer::Wayland},
                      DisplayCase{{"/c"}, true, true, DisplayServer::Wayland},
                      DisplayCase{{"--window"}, true, true, DisplayServer::Wayland},
                      DisplayCase{{"--window", "--x11"}, true, true, DisplayServer::X11},
                      DisplayCase{{"/p", "1234"}, true, true, DisplayServer::X11},
                      DisplayCase{{"--root"}, true, true, DisplayServer::X11},
                      DisplayCase{{"--window-id", "0x1234"}, true, true, DisplayServer::X11},
                      DisplayCase{{"/p"}, true, false, DisplayServer::Wayland},
                      DisplayCase{{"/a", "5"}, true, false, DisplayServer::Wayland},
                      DisplayCase{{}, false, false, DisplayServer::X11},
                      DisplayCase{{"--render", "a.png"}, true, false, DisplayServer::Wayland}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ExtraModesTest, TheUsageNamesEveryOptionWithItsRange) {
    const std::string usage = ExtraModesUsage();
    for (const OverrideOption& option : OverrideOptions()) {
        EXPECT_NE(usage.find(std::string("--") + option.name), std::string::npos) << option.name;
    }
    EXPECT_NE(usage.find("--wayland"), std::string::npos);
    EXPECT_NE(usage.find("--x11"), std::string::npos);
    const ControlRange& draw = RangeOf(ParsControl::TBSpeedDraw);
    EXPECT_NE(usage.find("(" + std::to_string(draw.min) + " to " + std::to_string(draw.max) + ")"),
              std::string::npos);
}

} // namespace
} // namespace veska

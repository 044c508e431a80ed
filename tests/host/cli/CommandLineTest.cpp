// The one command line: every mode, both orders, the settings for one run,
// what is refused and why.
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "host/cli/CommandLine.h"
#include "settings/SettingsFile.h"
#include "settings/dialog/ParsControls.h"

namespace veska {
namespace {

struct ParseCase {
    std::vector<std::string> args;
    Mode kind;
    NativeHandle window = 0;
};

// Every mode, the switch read by its second character only, and the window a
// switch takes.
TEST(CommandLineTest, EachArgumentNamesItsMode) {
    const ParseCase cases[] = {
        {{"/s"}, Mode::Saver},
        {{"/S"}, Mode::Saver},
        {{"-s"}, Mode::Saver},
        {{"-S"}, Mode::Saver},
        {{"xs"}, Mode::Saver},
        {{"/sfoo"}, Mode::Saver},
        {{"/scr"}, Mode::Saver},
        {{"/c"}, Mode::Settings},
        {{"/c:1234"}, Mode::Settings, 1234},
        {{"/C", "5678"}, Mode::Settings, 5678},
        {{"-c:42"}, Mode::Settings, 42},
        {{"/p", "77"}, Mode::Preview, 77},
        {{"/P", "0x2A"}, Mode::Preview, 42},
        {{"/p"}, Mode::NoMode},
        {{"/a", "5"}, Mode::Password, 5},
        {{"/a"}, Mode::Password},
        {{"/x"}, Mode::NoMode},
        {{"foo"}, Mode::NoMode},
        {{"/"}, Mode::NoMode},
        {{"s"}, Mode::NoMode},
        {{"--"}, Mode::NoMode},
        {{}, Mode::NoSwitch},
        {{"-fps", "--speed", "3"}, Mode::NoSwitch},
        {{"--window"}, Mode::Window},
        {{"-root"}, Mode::Root},
        {{"--root"}, Mode::Root},
        {{"-window-id", "0x2A00003"}, Mode::WindowId, 0x2A00003},
        {{"--window-id", "44040195"}, Mode::WindowId, 44040195},
        // XScreenSaver's preview appends --window-id to a --root command.
        {{"-root", "-fps", "-visual", "default", "-install", "--noinstall", "-mono", "-no-fps",
          "-window-id", "0x2c00001"},
         Mode::WindowId,
         0x2c00001},
        {{"--window-id", "7", "--root"}, Mode::WindowId, 7},
        {{"--render", "a.png"}, Mode::Render},
        {{"--record", "a.inkml"}, Mode::Record},
        {{"-record", "page.SVG"}, Mode::Record},
        {{"--idle", "300"}, Mode::Idle},
        {{"--help"}, Mode::Help},
        {{"--root", "--help"}, Mode::Help},
        {{"/s", "--version"}, Mode::Version},
        {{"-version"}, Mode::Version},
    };
    for (const ParseCase& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.Kind, c.kind) << shown;
        EXPECT_EQ(line.Window, c.window) << shown;
        EXPECT_FALSE(line.WindowError) << shown;
    }
}

// Settings, display and seed options mean the same before the switch or the
// mode option and after it.
TEST(CommandLineTest, OptionsMeanTheSameInEitherOrder) {
    const std::vector<std::string> options = {
        "--font-size", "40", "--background", "#ff0000", "-no-pictures", "--seed", "9"};
    const std::vector<std::vector<std::string>> modes = {{"/s"},
                                                         {"-S"},
                                                         {"/p", "12"},
                                                         {"--window"},
                                                         {"--root"},
                                                         {"--window-id", "7"},
                                                         {"--render", "a.png"},
                                                         {"--record", "a.svg"},
                                                         {"foo"}};
    for (const auto& mode : modes) {
        std::vector<std::string> after = mode, before = options;
        after.insert(after.end(), options.begin(), options.end());
        before.insert(before.end(), mode.begin(), mode.end());
        const CommandLine a = ParseCommandLine(after);
        EXPECT_EQ(a, ParseCommandLine(before)) << mode[0];
        EXPECT_EQ(a.Overrides.values.FontSize, 40) << mode[0];
        EXPECT_EQ(a.Overrides.values.GroundColor, 0x0000FFu) << mode[0];
        EXPECT_EQ(a.Overrides.given.size(), 3u) << mode[0];
        EXPECT_EQ(a.Seed, 9u) << mode[0];
    }
    const CommandLine r =
        ParseCommandLine({"--seed", "9", "--size", "640x480", "--render", "out.png"});
    EXPECT_EQ(r.File, "out.png");
    ASSERT_TRUE(r.Size);
    EXPECT_EQ(r.Size->Width, 640);
    EXPECT_EQ(r.Size->Height, 480);
    EXPECT_FALSE(r.PixelExact);
    EXPECT_TRUE(ParseCommandLine({"--pixel-exact", "--render", "a.png"}).PixelExact);
    const CommandLine s = ParseCommandLine({"-x11", "/s"});
    EXPECT_EQ(s.Server, DisplayServer::X11);
    EXPECT_EQ(s.Switch, "/s");
    EXPECT_EQ(ParseCommandLine({"/s", "--wayland"}).Server, DisplayServer::Wayland);
}

TEST(CommandLineTest, AWindowArgumentThatIsNoWindowIsKeptForTheModeToReport) {
    const CommandLine p = ParseCommandLine({"/p", "abc"});
    EXPECT_EQ(p.Kind, Mode::Preview);
    EXPECT_EQ(p.WindowError, "'abc' is not a valid integer value");
    EXPECT_EQ(ParseCommandLine({"/a", "-3"}).WindowError, "'-3' is not a valid window handle");
    EXPECT_EQ(ParseCommandLine({"/c:12ab"}).WindowError, "'12ab' is not a valid integer value");
}

TEST(CommandLineTest, WhatCannotBeRunIsRefusedNamingTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"/s", "foo"}, "unexpected argument 'foo' after '/s'"},
        {{"/s", "1234"}, "unexpected argument '1234' after '/s'"},
        {{"/s", "/p", "12"}, "unexpected argument '/p' after '/s'"},
        {{"/s", "-bogus"}, "unexpected argument '-bogus' after '/s'"},
        {{"/s", "--bogus"}, "unknown option '--bogus'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--render", "a.png", "--bogus"}, "unknown option '--bogus'"},
        {{"/s", "--speed", "999"}, "--speed takes a whole number from 1 to 80, not '999'"},
        {{"/s", "--window"}, "'/s' and --window name two modes"},
        {{"--render", "a.png", "--root"}, "name two modes"},
        {{"--idle", "5", "--window"}, "name two modes"},
        {{"--render"}, "--render needs a value"},
        {{"--render", "a.png", "--size", "0x10"}, "not a valid size"},
        {{"--render", "a.png", "--size", "100x"}, "not a valid size"},
        {{"--render", "a.png", "--size", "20000x10"}, "not a valid size"},
        {{"--render", "a.png", "--size", "-4x10"}, "not a valid size"},
        {{"--render", "a.png", "--seed", "x"}, "'x' is not a valid seed"},
        {{"--root", "--size", "10x10"}, "--size goes with --render, --record or --window only"},
        {{"--record"}, "--record needs a value"},
        {{"--record", "page.png"}, "--record writes FILE.inkml or FILE.svg, not 'page.png'"},
        {{"--record", ".svg"}, "--record writes FILE.inkml or FILE.svg"},
        {{"--record", "a.inkml", "--pixel-exact"}, "--pixel-exact goes with --render only"},
        {{"--record", "a.inkml", "--render", "a.png"}, "name two modes"},
        {{"--window", "--pixel-exact"}, "--pixel-exact goes with --render only"},
        {{"--root", "stray"}, "unexpected argument 'stray' with --root"},
        {{"--root", "-visual"}, "-visual needs a value"},
        {{"--window-id"}, "--window-id needs a value"},
        {{"--window-id", "0"}, "'0' is not a valid window id"},
        {{"--window-id", "0x"}, "is not a valid window id"},
        {{"--window-id", "0x100000000"}, "is not a valid window id"},
        {{"--window-id", "12ab"}, "is not a valid window id"},
        {{"/c", "--speed", "3"}, "settings options go with a mode that draws"},
        {{"/a", "12", "--bold"}, "settings options go with a mode that draws"},
        {{"/s", "--wayland", "--x11"}, "--wayland and --x11 exclude each other"},
        {{"--wayland", "--root"}, "--wayland does not go with"},
        {{"--window-id", "7", "-wayland"}, "--wayland does not go with"},
        {{"/p", "12", "--wayland"}, "--wayland does not go with"},
    };
    for (const Case& c : cases) {
        try {
            ParseCommandLine(c.args);
            ADD_FAILURE() << c.args[0] << " " << c.args.size() << " was accepted";
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << " (expected: " << c.message << ")";
        }
    }
}

TEST(CommandLineTest, IdleTakesItsSecondsAndGoesAlone) {
    EXPECT_EQ(ParseCommandLine({"--idle", "300"}).IdleSeconds, 300);
    EXPECT_EQ(ParseCommandLine({"-idle", "1"}).IdleSeconds, 1);
    EXPECT_EQ(ParseCommandLine({"--idle", "86400", "--x11"}).IdleSeconds, 86400);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--idle"},
                                               {"--idle", "0"},
                                               {"--idle", "86401"},
                                               {"--idle", "-5"},
                                               {"--idle", "5s"},
                                               {"--idle", "5", "--root"},
                                               {"--idle", "5", "--seed", "3"},
                                               {"--speed", "3", "--idle", "5"}}) {
        EXPECT_THROW(ParseCommandLine(args), CommandLineError) << args.back();
    }
    try {
        ParseCommandLine({"--idle", "0"});
    } catch (const CommandLineError& e) {
        EXPECT_NE(std::string(e.what()).find("from 1 to 86400"), std::string::npos) << e.what();
    }
}

TEST(CommandLineTest, SettingsOptionsReplaceTheirFieldsOnly) {
    const CommandLine m = ParseCommandLine({"--root",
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
    ApplyOverrides(ParseCommandLine({"--root", "--speed", "4"}).Overrides, preview, true);
    EXPECT_EQ(preview.Speed, 4 * kPreviewSpeedFactor);
    TSaverSettings untouched;
    ApplyOverrides(ParseCommandLine({"--root"}).Overrides, untouched, true);
    EXPECT_EQ(untouched, TSaverSettings{});
}

TEST(CommandLineTest, ThePenIsChosenForOneRunAndLeavesTheSettingsAlone) {
    EXPECT_EQ(ParseCommandLine({"--root"}).Overrides.pen, std::nullopt);
    EXPECT_EQ(ParseCommandLine({"--root", "--pen", "even"}).Overrides.pen, PenKind::Even);
    EXPECT_EQ(ParseCommandLine({"--pen", "Shaded", "--window"}).Overrides.pen, PenKind::Shaded);
    EXPECT_EQ(
        ParseCommandLine({"--render", "a.png", "-pen", "even", "--pen", "shaded"}).Overrides.pen,
        PenKind::Shaded);
    // The pen is no field of the record.
    TSaverSettings s;
    ApplyOverrides(ParseCommandLine({"--root", "--pen", "even"}).Overrides, s, false);
    EXPECT_EQ(s, TSaverSettings{});
}

TEST(CommandLineTest, TheHandIsChosenForOneRunAndLeavesTheSettingsAlone) {
    EXPECT_EQ(ParseCommandLine({"--root"}).Overrides.hand, std::nullopt);
    EXPECT_EQ(ParseCommandLine({"--root", "--hand", "classic"}).Overrides.hand, HandKind::Classic);
    EXPECT_EQ(ParseCommandLine({"--hand", "Natural", "--window"}).Overrides.hand,
              HandKind::Natural);
    EXPECT_EQ(ParseCommandLine({"--render", "a.png", "--hand", "classic", "-hand", "natural"})
                  .Overrides.hand,
              HandKind::Natural);
    TSaverSettings s;
    ApplyOverrides(ParseCommandLine({"--root", "--hand", "classic"}).Overrides, s, false);
    EXPECT_EQ(s, TSaverSettings{});
}

TEST(CommandLineTest, ValuesOutsideTheDialogsRangesAreRefusedNamingTheRange) {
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
            ParseCommandLine(c.args);
            ADD_FAILURE() << c.args[1] << " was accepted";
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The ends of each range are accepted.
    EXPECT_EQ(
        ParseCommandLine({"--root", "--speed", std::to_string(speed.max)}).Overrides.values.Speed,
        speed.max);
    EXPECT_EQ(ParseCommandLine({"--root", "--font-size", std::to_string(size.min)})
                  .Overrides.values.FontSize,
              size.min);
}

TEST(CommandLineTest, TheUsageNamesEveryOptionWithItsRange) {
    const std::string usage = Usage();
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

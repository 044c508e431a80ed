// The Linux front end's own options.
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "host/ExtraModes.h"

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
    EXPECT_FALSE(ParseExtraMode({"-render", "a.png"}).Size);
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
                                               {"--window-id"},
                                               {"--window-id", "0"},
                                               {"--window-id", "0x"},
                                               {"--window-id", "0x100000000"},
                                               {"--window-id", "12ab"}}) {
        EXPECT_THROW(ParseExtraMode(args), EConvertError) << args[0] << " " << args.size();
    }
}

} // namespace
} // namespace veska

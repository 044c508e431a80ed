// The render-page program end to end: font and poems from files, a PNG out.
#include "pline/Plines.h"
#include "pline/Streams.h"
#include "tests/render/FontFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace veska {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kGround = 0x000063; // the saver's defaults as 0xRRGGBB
constexpr std::uint32_t kPicture = 0xC6C3C6;
constexpr std::uint32_t kInk = 0x00FFFF;

class RenderPageTool : public testing::Test {
protected:
    void SetUp() override {
        font_ = (dir_ / "hand.fon").string();
        poems_ = (dir_ / "poems.pms").string();
        const auto font = test::MakeHandFont();
        TFileStream stream(font_, TFileMode::Create);
        font->SaveToStream(stream);
        stream.Close();
        std::ofstream(poems_, std::ios::binary) << "Hush, the moon is low,\r\n"
                                                   "and the tide will turn;\r\n"
                                                   "~next part~\r\n"
                                                   "a walk by the bay\r\n"
                                                   "~next part~\r\n";
    }

    // Runs the program with the arguments (paths under the test's own folder,
    // no shell characters) and returns its exit code.
    int Run(const std::string& args) {
        const std::string command = std::string("'") + RENDER_PAGE + "' " + args + " 2>'" +
                                    (dir_ / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out(const std::string& name) const { return (dir_ / name).string(); }
    std::string Files(const std::string& out) const {
        return "'" + font_ + "' '" + poems_ + "' '" + Out(out) + "'";
    }

    test::TempFolder folder_{"render-page"};
    const fs::path& dir_ = folder_.Path();
    std::string font_, poems_;
};

std::set<std::uint32_t> Colours(const std::string& file, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    }
    return colours;
}

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(RenderPageTool, DrawsThePageWithTheSaversColours) {
    ASSERT_EQ(Run(Files("page.png") + " --size 320x240 --seed 5 --poem 1"), 0);
    int width = 0, height = 0;
    EXPECT_EQ(Colours(Out("page.png"), width, height),
              (std::set<std::uint32_t>{kGround, kPicture, kInk}));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    ASSERT_EQ(Run(Files("bare.png") + " --size 320x240 --seed 5 --poem 1 --picture 0"), 0);
    EXPECT_EQ(Colours(Out("bare.png"), width, height), (std::set<std::uint32_t>{kGround, kInk}));
}

TEST_F(RenderPageTool, TheSeedFixesThePage) {
    ASSERT_EQ(Run(Files("a.png") + " --size 200x150 --seed 11"), 0);
    ASSERT_EQ(Run(Files("b.png") + " --seed 11 --size 200x150"), 0);
    ASSERT_EQ(Run(Files("c.png") + " --size 200x150 --seed 12"), 0);
    EXPECT_EQ(Bytes(Out("a.png")), Bytes(Out("b.png")));
    EXPECT_NE(Bytes(Out("a.png")), Bytes(Out("c.png")));
}

TEST_F(RenderPageTool, BadInputEndsWithACodeAndNoPicture) {
    EXPECT_EQ(Run(Files("x.png") + " --size 320x240"), 2);
    EXPECT_EQ(Run(Files("x.png") + " --size 320x240 --seed 1 --poem 2"), 1); // two poems
    EXPECT_EQ(Run("'" + Out("none.fon") + "' '" + poems_ + "' '" + Out("x.png") +
                  "' --size 8x8 --seed 1"),
              1);
    EXPECT_EQ(
        Run("'" + font_ + "' '" + Out("none.pms") + "' '" + Out("x.png") + "' --size 8x8 --seed 1"),
        1);
    EXPECT_FALSE(fs::exists(Out("none.pms"))); // not created, unlike the saver's own
    EXPECT_FALSE(fs::exists(Out("x.png")));
}

} // namespace
} // namespace veska

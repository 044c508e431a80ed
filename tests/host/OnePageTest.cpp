// One page offscreen, from the files of a program folder: the page the saver
// would show first, and --render's handling of what can go wrong.
#include <gtest/gtest.h>

#include "HostFakes.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "host/OnePage.h"
#include "platform/memory/RecordingPacer.h"
#include "pline/Plines.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "render/StrokeDrawer.h"
#include "settings/PenWidth.h"
#include "settings/PoemFile.h"

namespace veska::test {
namespace {

constexpr std::uint64_t kSeed = 11;

class OnePageTest : public ::testing::Test {
protected:
    OnePageTest() {
        SetRng(std::make_unique<DefaultRandom>(kSeed));
        system.executable = folder.Executable();
        folder.WriteFont(2);
        folder.WritePoems(4);
        settings.RandNumber = 0;
        settings.PoemNumber = 2;
        settings.Bold = 1;
        settings.FontSize = 15;
        settings.Pause = 30; // never waited for
        folder.WriteSettings(settings);
    }
    ~OnePageTest() override { SetRng(nullptr); }

    // The page composed from the renderer's parts: ground, pen, picture,
    // poem, with a random sequence of its own.
    MemoryCanvas Expected(std::int32_t poem, std::int32_t picture, ScreenSize size) {
        TPline font(2);
        font.LoadFromFile(folder.Font().string());
        PoemList poems;
        LoadPoemList(poems, folder.Poems());
        MemoryCanvas canvas(size.Width, size.Height);
        canvas.FillRect(0, 0, size.Width, size.Height, settings.GroundColor);
        canvas.SetPenWidth(PoemPenWidth(settings.Bold, settings.FontSize));
        NullPacer pacer;
        StrokeDrawer drawer(canvas, pacer);
        canvas.SetPenColor(settings.PictColor);
        DrawPicture(&font, picture, settings.SpeedDraw, size.Width, size.Height, drawer);
        canvas.SetPenColor(settings.FontColor);
        DefaultRandom random(kSeed);
        WritePoem(poems.at(static_cast<std::size_t>(poem)), &font,
                  {settings.Italic != 0, settings.WidthFactor, settings.FontSize}, settings.Speed,
                  size.Width, size.Height, random, drawer);
        return canvas;
    }

    ProgramFolder folder;
    FakeSystem system;
    TSaverSettings settings;
};

TEST_F(OnePageTest, ThePageIsTheSaversNextPoemOverItsPicture) {
    const std::optional<MemoryCanvas> page = DrawOnePage(system, {320, 240});
    ASSERT_TRUE(page.has_value());
    // The stored number is the poem shown last; the page shows the next one,
    // and the picture that goes with it.
    const MemoryCanvas expected = Expected(3, 3 % 2 + 1, {320, 240});
    EXPECT_EQ(page->Pixels(), expected.Pixels());
    EXPECT_GT(page->CountPixels(settings.FontColor), 0);
    EXPECT_GT(page->CountPixels(settings.PictColor), 0);
    // Offscreen pages store nothing.
    std::vector<std::uint8_t> stored = folder.SettingsFileBytes();
    const SettingsBytes written = EncodeSettings(settings);
    EXPECT_EQ(stored, std::vector<std::uint8_t>(written.begin(), written.end()));
    EXPECT_TRUE(system.messages.empty());
}

TEST_F(OnePageTest, RenderWritesThePageOfTheRequestedSizeThroughTheWriter) {
    ExtraMode mode;
    mode.Kind = ExtraModeKind::Render;
    mode.File = "page.png";
    std::vector<std::string> files;
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    const auto writer = [&](const MemoryCanvas& page, const std::string& file) {
        files.push_back(file);
        sizes.emplace_back(page.Width(), page.Height());
    };
    EXPECT_EQ(RenderPageMode(system, mode, writer), 0);
    mode.Size = ScreenSize{200, 100};
    EXPECT_EQ(RenderPageMode(system, mode, writer), 0);
    EXPECT_EQ(files, (std::vector<std::string>{"page.png", "page.png"}));
    using Size = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(sizes, (std::vector<Size>{{kDefaultRenderPage.Width, kDefaultRenderPage.Height},
                                        {200, 100}}));
}

TEST_F(OnePageTest, RenderFailuresEndWithCodeOneAndNeverOpenABox) {
    ExtraMode mode;
    mode.Kind = ExtraModeKind::Render;
    mode.File = "page.png";
    int writes = 0;
    const auto failing = [&](const MemoryCanvas&, const std::string&) {
        ++writes;
        throw EFCreateError("Cannot create file \"page.png\".");
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(RenderPageMode(system, mode, failing), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot create file"), std::string::npos);
    EXPECT_EQ(writes, 1);

    std::filesystem::remove(folder.Font());
    testing::internal::CaptureStderr();
    EXPECT_EQ(RenderPageMode(system, mode, failing), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("veska.fon"), std::string::npos);
    EXPECT_EQ(writes, 1); // nothing to write
    EXPECT_TRUE(system.messages.empty());
}

} // namespace
} // namespace veska::test

// One page offscreen, from the files of a program folder: the page the saver
// would show first, and --render's handling of what can go wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "HostFakes.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "host/OffscreenPage.h"
#include "host/RunData.h"
#include "host/SaverRun.h"
#include "host/cli/RenderMode.h"
#include "pline/Plines.h"
#include "render/Pacer.h"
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
    // poem in the classic hand (the old line rules' page), with a random
    // sequence of its own.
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
        WritePoem(
            poems.at(static_cast<std::size_t>(poem)), &font,
            {settings.Italic != 0, settings.WidthFactor, settings.FontSize, HandKind::Classic},
            settings.Speed, size.Width, size.Height, random, drawer);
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

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// --poems: the page is written from the named collection, not the program's.
TEST_F(OnePageTest, ThePageComesFromTheCollectionNamedForTheRun) {
    TempFolder elsewhere{"poems"};
    const std::filesystem::path named = elsewhere / "one.pms";
    const std::string bytes = "Poem 1\r\nline two\r\n~next part~\r\n";
    WriteFileBytes(named, bytes);
    const std::string bundled = FileBytes(folder.Poems());
    SettingsOverrides overrides;
    overrides.poems = named;

    const std::optional<MemoryCanvas> page = DrawOnePage(system, {320, 240}, overrides);
    ASSERT_TRUE(page.has_value());
    // Its one poem is number 0, whatever number the settings hold, with the
    // picture that goes with number 0.
    EXPECT_EQ(page->Pixels(), Expected(1, 0 % 2 + 1, {320, 240}).Pixels());
    const std::optional<MemoryCanvas> usual = DrawOnePage(system, {320, 240});
    ASSERT_TRUE(usual.has_value());
    EXPECT_NE(page->Pixels(), usual->Pixels());
    EXPECT_EQ(FileBytes(named), bytes);
    EXPECT_EQ(FileBytes(folder.Poems()), bundled);
    EXPECT_TRUE(system.messages.empty());
}

struct NamedCollectionCase {
    const char* name;
    // Made in an empty folder at `file`; null: nothing is made.
    std::function<void(const std::filesystem::path& file)> make;
    std::optional<std::size_t> readFault;
    // The poems read, or empty when the run must not start.
    PoemList poems;
    // What the one message says besides the file's name.
    const char* reason;
};

class NamedCollectionTest : public OnePageTest,
                            public ::testing::WithParamInterface<NamedCollectionCase> {};

// Every run reads the named collection through LoadSharedData; a file that
// cannot be read stops the run with one message naming it and why, and the
// file is never created or written, not even by the run's end.
TEST_P(NamedCollectionTest, TheNamedCollectionIsReadAsItIsOrTheRunDoesNotStart) {
    const NamedCollectionCase& c = GetParam();
    TempFolder elsewhere{"poems"};
    const std::filesystem::path named = elsewhere / "chosen.pms";
    if (c.make) c.make(named);
    const std::string before = std::filesystem::is_regular_file(named) ? FileBytes(named) : "";
    const std::string bundled = FileBytes(folder.Poems());
    SetCollectionReadFault(c.readFault);

    FakeApp app;
    RunContext ctx(app, system);
    ctx.Overrides.poems = named;
    const bool started = FormCreate(ctx);
    if (started) SavePoemNumber(ctx);
    std::string checked;
    try {
        CheckChosenPoems(ctx.Overrides);
    } catch (const EFOpenError& e) {
        checked = e.what();
    }
    SetCollectionReadFault(std::nullopt);

    if (c.poems.empty()) {
        EXPECT_FALSE(started);
        ASSERT_EQ(system.messages.size(), 1u);
        const std::string& message = system.messages[0];
        EXPECT_NE(message.find(named.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(checked, message);
    } else {
        EXPECT_TRUE(started);
        EXPECT_EQ(ctx.PoemList, c.poems);
        EXPECT_TRUE(system.messages.empty());
        EXPECT_EQ(checked, "");
    }
    EXPECT_EQ(std::filesystem::exists(named), c.make != nullptr);
    if (std::filesystem::is_regular_file(named)) {
        EXPECT_EQ(FileBytes(named), before);
    }
    EXPECT_EQ(FileBytes(folder.Poems()), bundled);
    EXPECT_EQ(elsewhere.Names(),
              c.make ? std::vector<std::string>{"chosen.pms"} : std::vector<std::string>{});
}

const auto kWrite = [](std::string bytes) {
    return [bytes](const std::filesystem::path& file) { WriteFileBytes(file, bytes); };
};

const std::vector<NamedCollectionCase> kNamedCollectionCases = {
    NamedCollectionCase{"poems", kWrite("A\r\n\r\nB\r\n~next part~\r\nC\r\n"), std::nullopt,
                        PoemList{{"A", " ", "B"}, {"C"}}, ""},
    NamedCollectionCase{"empty", kWrite(""), std::nullopt, PoemList{{"List is Empty"}}, ""},
    NamedCollectionCase{"missing", nullptr, std::nullopt, {}, "No such file or directory"},
    NamedCollectionCase{
        "folder",
        [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
        std::nullopt,
        {},
        "not a regular file"},
#ifndef _WIN32
    // A pipe would keep the run waiting for a writer forever.
    NamedCollectionCase{
        "pipe",
        [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
        std::nullopt,
        {},
        "not a regular file"},
#endif
    NamedCollectionCase{
        "read error", kWrite("A\r\n~next part~\r\nB\r\n"), 4, {}, "Input/output error"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NamedCollectionTest, ::testing::ValuesIn(kNamedCollectionCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

} // namespace
} // namespace veska::test

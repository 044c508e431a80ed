// The full-size run and the preview run from start to end, with the real
// files of a program folder and the real renderer on an in-memory page: what
// they load, what ends them, and what they store.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "HostFakes.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "host/BoundRenderer.h"
#include "host/HostPacer.h"
#include "host/Preview.h"
#include "host/RunData.h"
#include "host/SaverRun.h"
#include "host/StopRules.h"
#include "settings/PenChoice.h"
#include "settings/SettingsFile.h"

namespace veska::test {
namespace {

std::int32_t PoemNumberIn(const std::vector<std::uint8_t>& bytes) {
    std::int32_t n = 0;
    std::memcpy(&n, bytes.data() + 48, 4);
    return n;
}

class SaverRunTest : public ::testing::Test {
protected:
    SaverRunTest() {
        SetRng(std::make_unique<DefaultRandom>(7));
        system.executable = folder.Executable();
        folder.WriteFont(3);
        folder.WritePoems(4);
        TSaverSettings s;
        s.RandNumber = 0;
        s.PoemNumber = 2;
        s.Speed = 80;
        s.SpeedDraw = 200;
        s.Pause = 1;
        s.FontSize = 20;
        folder.WriteSettings(s);
    }
    ~SaverRunTest() override { SetRng(nullptr); }

    ProgramFolder folder;
    FakeApp app;
    FakeSystem system;
    FakeFrontEnd front;
    RunContext ctx{app, system};
};

TEST_F(SaverRunTest, ThePenIsTheOneStoredBesideTheSettingsUnlessTheCommandLineSaysAnother) {
    struct Case {
        std::optional<std::string> stored; // the file beside the settings; none: no file
        std::optional<PenKind> given;      // --pen
        PenKind pen;
    };
    const std::filesystem::path file = PenChoiceFile(folder.Settings());
    for (const Case& c : std::vector<Case>{{std::nullopt, std::nullopt, kDefaultPen},
                                           {"even\n", std::nullopt, PenKind::Even},
                                           {"shaded\n", std::nullopt, PenKind::Shaded},
                                           {"a quill\n", std::nullopt, kDefaultPen},
                                           {"even\n", PenKind::Shaded, PenKind::Shaded},
                                           {"shaded\n", PenKind::Even, PenKind::Even},
                                           {std::nullopt, PenKind::Even, PenKind::Even}}) {
        std::filesystem::remove(file);
        if (c.stored) {
            std::ofstream out(file, std::ios::binary);
            out << *c.stored;
        }
        RunContext run{app, system};
        run.Data.Overrides.pen = c.given;
        ASSERT_TRUE(FormCreate(run));
        EXPECT_EQ(run.Data.Pen, c.pen) << c.stored.value_or("no file");
        // A run only reads the choice: the dialog stores it.
        EXPECT_EQ(std::filesystem::exists(file), c.stored.has_value());
        FreeSharedData(run);
    }
}

TEST_F(SaverRunTest, TheHandIsTheOneStoredBesideTheSettingsUnlessTheCommandLineSaysAnother) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<HandKind> given; // --hand
        HandKind hand;
        PenKind pen;
    };
    const std::filesystem::path file = PenChoiceFile(folder.Settings());
    for (const Case& c :
         std::vector<Case>{{std::nullopt, std::nullopt, kDefaultHand, kDefaultPen},
                           // A file of an earlier version: the pen alone.
                           {"even\n", std::nullopt, kDefaultHand, PenKind::Even},
                           {"even\nclassic\n", std::nullopt, HandKind::Classic, PenKind::Even},
                           {"classic\n", HandKind::Natural, HandKind::Natural, kDefaultPen},
                           {std::nullopt, HandKind::Classic, HandKind::Classic, kDefaultPen}}) {
        std::filesystem::remove(file);
        if (c.stored) {
            std::ofstream out(file, std::ios::binary);
            out << *c.stored;
        }
        RunContext run{app, system};
        run.Data.Overrides.hand = c.given;
        ASSERT_TRUE(FormCreate(run));
        EXPECT_EQ(run.Data.Hand, c.hand) << c.stored.value_or("no file");
        EXPECT_EQ(run.Data.Pen, c.pen) << c.stored.value_or("no file");
        FreeSharedData(run);
    }
}

TEST_F(SaverRunTest, TheRunWritesUntilAKeyThenStoresThePoemItWasAt) {
    // The third page is being written when the key comes.
    int pages = 0;
    front.onOpen = [&] {};
    ASSERT_TRUE(FormCreate(ctx));
    EXPECT_EQ(ctx.Data.PoemList.size(), 4u);
    EXPECT_EQ(ctx.Data.PictureCount, 3);
    FakeSurface window({640, 480}, 0x77);
    HostPacer pacer(ctx);
    BoundRenderer real(ctx, window.canvas, pacer);
    struct Counting : PageRenderer {
        PageRenderer& inner;
        int& pages;
        RunContext& ctx;
        Counting(PageRenderer& r, int& p, RunContext& c) : inner(r), pages(p), ctx(c) {}
        void DrawPicture(std::int32_t n, std::int32_t w, std::int32_t h) override {
            inner.DrawPicture(n, w, h);
        }
        void WritePoem(std::int32_t w, std::int32_t h) override {
            if (++pages == 3) AppMessage(ctx, WindowMessage::KeyDown);
            inner.WritePoem(w, h);
        }
    } renderer(real, pages, ctx);
    FormActivate(ctx, front, {640, 480}, window.canvas, renderer);

    EXPECT_EQ(pages, 3);
    // Stored 2, one back at the start, then 2, 3, 0.
    EXPECT_EQ(PoemNumberIn(folder.SettingsFileBytes()), 0);
    EXPECT_EQ(front.saverRunning, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ctx.Data.PoemList.empty());
    EXPECT_EQ(ctx.Data.FontPline, nullptr);
    // The page was written on in the font's colour.
    EXPECT_GT(window.canvas.CountPixels(ctx.Data.Settings.FontColor), 0);
}

TEST_F(SaverRunTest, AnErrorInsideTheRunEndsItQuietlyAndStillStores) {
    ASSERT_TRUE(FormCreate(ctx));
    CallLog log;
    LogCanvas canvas(log);
    LogRenderer renderer(log);
    renderer.duringPoem = [] { throw Exception("TPline.GetVertex: Index out of bounds"); };
    FormActivate(ctx, front, {640, 480}, canvas, renderer);
    EXPECT_EQ(PoemNumberIn(folder.SettingsFileBytes()), 2);
    EXPECT_TRUE(system.messages.empty());
    EXPECT_EQ(front.saverRunning, (std::vector<bool>{true, false}));
}

TEST_F(SaverRunTest, AFailedStartShowsTheErrorAndStoresNothing) {
    std::filesystem::remove(folder.Font());
    const auto before = folder.SettingsFileBytes();
    RunSaverMode(ctx, front);
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_NE(system.messages[0].find("veska.fon"), std::string::npos) << system.messages[0];
    EXPECT_EQ(front.saverWindows, 0);
    EXPECT_EQ(folder.SettingsFileBytes(), before);
    SavePoemNumber(ctx); // even if asked again
    EXPECT_EQ(folder.SettingsFileBytes(), before);
}

TEST_F(SaverRunTest, ALostSettingsFileAtTheEndIsReportedAndTheRunEnds) {
    ASSERT_TRUE(FormCreate(ctx));
    std::filesystem::remove(folder.Settings());
    CallLog log;
    LogCanvas canvas(log);
    LogRenderer renderer(log);
    renderer.duringPoem = [&] { AppMessage(ctx, WindowMessage::Close); };
    ctx.Control.Input.InputArmed = true;
    testing::internal::CaptureStderr();
    FormActivate(ctx, front, {640, 480}, canvas, renderer);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("poem number"), std::string::npos) << err;
    EXPECT_EQ(front.saverRunning, (std::vector<bool>{true, false}));
}

TEST_F(SaverRunTest, TheSaverModeRunsOnTheScreenSizeInItsOwnWindow) {
    app.screen = {800, 600};
    front.saverSize = {800, 600};
    front.onOpen = [&] {
        // Input once the run has begun: the third pixel of a pointer move.
        app.At(app.NowMicroseconds() + 50'000, [&] {
            front.listener->OnMouseMove(10, 10);
            front.listener->OnMouseMove(13, 10);
        });
    };
    RunSaverMode(ctx, front);
    EXPECT_EQ(front.saverWindows, 1);
    EXPECT_EQ(ctx.Data.PageWidth, 800);
    EXPECT_EQ(ctx.Data.PageHeight, 600);
    EXPECT_EQ(ctx.Control.SaverWindow, 0x5000);
    EXPECT_TRUE(system.messages.empty());
    EXPECT_EQ(PoemNumberIn(folder.SettingsFileBytes()), 2);
}

TEST_F(SaverRunTest, ThePageIsTheWindowsWhereItCoversAMonitorThePrimaryLiesWithin) {
    app.screen = {1280, 1024};
    front.saverSize = {2560, 1024};
    front.onOpen = [&] {
        app.At(app.NowMicroseconds() + 50'000, [&] {
            front.listener->OnMouseMove(10, 10);
            front.listener->OnMouseMove(13, 10);
        });
    };
    RunSaverMode(ctx, front);
    EXPECT_EQ(ctx.Data.PageWidth, 2560);
    EXPECT_EQ(ctx.Data.PageHeight, 1024);
}

// A window whose size can change under the run, logging when each page
// starts and at what size.
class ResizingSurface : public Surface, public Canvas {
public:
    ResizingSurface(Application& app, ScreenSize size) : app_(app), page(size.Width, size.Height) {}
    Canvas& PageCanvas() override { return *this; }
    ScreenSize PageSize() override { return {page.Width(), page.Height()}; }
    NativeHandle Handle() override { return 0x42; }
    void WatchResize(std::function<void(ScreenSize)> resized) override { resized_ = resized; }
    void Resize(ScreenSize size) {
        page = MemoryCanvas(size.Width, size.Height);
        if (resized_) resized_(size);
    }

    void FillRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b,
                  TColor c) override {
        fills.push_back({r - l, b - t, app_.NowMicroseconds()});
        page.FillRect(l, t, r, b, c);
    }
    void SetPenColor(TColor c) override { page.SetPenColor(c); }
    void SetPenWidth(std::int32_t w) override { page.SetPenWidth(w); }
    void MoveTo(std::int32_t x, std::int32_t y) override { page.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { page.LineTo(x, y); }

    struct Fill {
        std::int32_t width;
        std::int32_t height;
        std::int64_t at;
    };
    std::vector<Fill> fills;

private:
    Application& app_;
    std::function<void(ScreenSize)> resized_;

public:
    MemoryCanvas page;
};

TEST_F(SaverRunTest, AResizedWindowStartsAFreshPageAtItsNewSize) {
    ASSERT_TRUE(FormCreate(ctx));
    ResizingSurface window(app, {640, 480});
    const std::int64_t resizeAt = app.NowMicroseconds() + 300'000;
    app.At(resizeAt, [&] { window.Resize({800, 600}); });
    app.At(resizeAt + 3'000'000, [&] { AppMessage(ctx, WindowMessage::KeyDown); });
    RunFullSize(ctx, front, window, {640, 480});

    ASSERT_GE(window.fills.size(), 2u);
    EXPECT_EQ(window.fills[0].width, 640);
    // The page being written was given up at once, not finished first.
    EXPECT_EQ(window.fills[1].width, 800);
    EXPECT_EQ(window.fills[1].height, 600);
    EXPECT_LT(window.fills[1].at - resizeAt, 50'000);
    EXPECT_GT(window.page.CountPixels(ctx.Data.Settings.FontColor), 20);
    // Not a stop: no password check, the run went on until the key, and
    // the stored poem is the one the key found.
    EXPECT_EQ(ctx.Data.PageWidth, 800);
    EXPECT_TRUE(system.messages.empty());
}

struct ScaleCase {
    std::int32_t pageHeight;
    std::int32_t screenHeight;
    std::int32_t fontSize;
    std::int32_t expected;
};

class PreviewScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PreviewScaleTest, TheWritingKeepsItsProportionToThePage) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(PreviewFontSize(c.pageHeight, c.screenHeight, c.fontSize), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PreviewScaleTest,
                         ::testing::Values(ScaleCase{112, 768, 25, 4}, // 3.65
                                           ScaleCase{10, 1000, 25, 1}, // 0.25
                                           ScaleCase{768, 768, 25, 25},
                                           ScaleCase{120, 768, 32, 5},  // 5.0
                                           ScaleCase{10, 80, 20, 2},    // 2.5, to even
                                           ScaleCase{14, 80, 20, 4},    // 3.5, to even
                                           ScaleCase{112, 768, -25, 1}, // negative
                                           ScaleCase{1'000'000, 1, 2'000'000'000, INT32_MAX}));

TEST(PreviewScaleFailureTest, AFontSizeOfZeroOrAScreenOfNoHeightFails) {
    EXPECT_THROW(PreviewFontSize(112, 768, 0), Exception);
    EXPECT_THROW(PreviewFontSize(112, 0, 25), Exception);
}

TEST_F(SaverRunTest, ThePreviewRunsFasterSmallerAndStoresNothing) {
    const auto before = folder.SettingsFileBytes();
    app.screen = {1024, 768};
    front.previewSize = {152, 112};
    ctx.Control.PreviewMode = true;
    std::int32_t speed = 0;
    std::int32_t pause = 0;
    std::int32_t fontSize = 0;
    front.onOpen = [&] {
        app.At(app.NowMicroseconds() + 40'000, [&] {
            speed = ctx.Data.Settings.Speed;
            pause = ctx.Data.Settings.Pause;
            fontSize = ctx.Data.Settings.FontSize;
            front.listener->OnMessage(WindowMessage::Destroy);
        });
    };
    RunPreview(ctx, 1234, front);
    EXPECT_EQ(front.previewParents, (std::vector<NativeHandle>{1234}));
    EXPECT_EQ(speed, 240);
    EXPECT_EQ(pause, 1);
    EXPECT_EQ(fontSize, 3); // 112 / (768 / 20) = 2.9
    EXPECT_EQ(ctx.Data.PageWidth, 152);
    EXPECT_EQ(folder.SettingsFileBytes(), before);
}

TEST_F(SaverRunTest, APreviewWithoutAWindowLoadsNothing) {
    front.previewPossible = false;
    std::filesystem::remove(folder.Font()); // would fail if it were loaded
    ctx.Control.PreviewMode = true;
    EXPECT_NO_THROW(RunPreview(ctx, 99, front));
    EXPECT_TRUE(ctx.Data.PoemList.empty());
}

TEST_F(SaverRunTest, APreviewWithAFontSizeOfZeroEndsQuietly) {
    TSaverSettings s;
    s.FontSize = 0;
    folder.WriteSettings(s);
    ctx.Control.PreviewMode = true;
    EXPECT_NO_THROW(RunPreview(ctx, 5, front));
    EXPECT_TRUE(system.messages.empty());
    EXPECT_FALSE(ctx.Control.StopRequested);
}

} // namespace
} // namespace veska::test

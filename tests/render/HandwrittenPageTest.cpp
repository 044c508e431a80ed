// A whole page with the hand-made font, drawn the way the page cycle draws it.
#include "base/Random.h"
#include "ink/MemoryCanvas.h"
#include "render/Font.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "tests/render/FontFixture.h"
#include "tests/support/RecordingPacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veska {
namespace {

constexpr TColor kGround = 0x00630000;
constexpr TColor kPicture = 0x00C6C3C6;
constexpr TColor kInk = 0x00FFFF00;

const std::vector<std::string> kPoem = {
    "Hush, the moon is low,",
    "and the tide will turn;",
    "Time is a slow hand",
    "that writes on water.",
    " ",
    "What it wrote, we lost!",
};

void DrawPage(MemoryCanvas& canvas, Pacer& pacer, const TPline& font, std::uint64_t seed) {
    DefaultRandom random(seed);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), kGround);
    canvas.SetPenWidth(1);
    StrokeDrawer drawer(canvas, pacer);
    canvas.SetPenColor(kPicture);
    DrawPicture(&font, 1, 10, canvas.Width(), canvas.Height(), drawer);
    canvas.SetPenColor(kInk);
    WritePoem(kPoem, &font, {false, 0.7, 25}, 5, canvas.Width(), canvas.Height(), random, drawer);
}

TEST(HandwrittenPage, PictureAndPoemLandOnThePage) {
    const auto font = test::MakeHandFont();
    ASSERT_EQ(CountPictures(*font), 2);
    MemoryCanvas canvas(640, 480);
    NullPacer pacer;
    DrawPage(canvas, pacer, *font, 7);
    const std::int64_t all = 640 * 480;
    const std::int64_t ink = canvas.CountPixels(kInk);
    const std::int64_t picture = canvas.CountPixels(kPicture);
    EXPECT_GT(ink, 2000);
    EXPECT_GT(picture, 500);
    EXPECT_GT(canvas.CountPixels(kGround), all * 3 / 4);
    EXPECT_EQ(ink + picture + canvas.CountPixels(kGround), all);
}

TEST(HandwrittenPage, StopDuringThePoemLeavesItHalfWritten) {
    const auto font = test::MakeHandFont();
    MemoryCanvas whole(640, 480), cut(640, 480);
    RecordingPacer free;
    std::size_t picturePauses = 0;
    free.OnPause = [&] { picturePauses += whole.PenColor() == kPicture ? 1 : 0; };
    DrawPage(whole, free, *font, 7);
    ASSERT_GT(picturePauses, 0u);
    const std::size_t stopAt = picturePauses + (free.Pauses().size() - picturePauses) / 2;
    RecordingPacer stopping(static_cast<std::int64_t>(stopAt));
    DrawPage(cut, stopping, *font, 7);
    EXPECT_EQ(stopping.Pauses().size(), stopAt);
    // The whole picture is there, less of it covered by ink.
    EXPECT_GE(cut.CountPixels(kPicture), whole.CountPixels(kPicture));
    const std::int64_t inkCut = cut.CountPixels(kInk);
    EXPECT_GT(inkCut, 0);
    EXPECT_LT(inkCut, whole.CountPixels(kInk) * 3 / 4);
}

} // namespace
} // namespace veska

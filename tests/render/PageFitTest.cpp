#include "render/PageFit.h"

#include "render/PoemWriter.h"
#include "tests/render/FontFixture.h"
#include "tests/render/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace veska {
namespace {

using test::ScriptedRandom;

// Fourteen lines and a signature, as the bundled poems have them.
std::vector<std::string> FourteenLines() {
    std::vector<std::string> poem(14, "the hills and the sea, each in its place");
    poem.push_back("           a. h. dee");
    return poem;
}

const std::vector<std::string> kLongLine = {
    "a line that goes on and on as the longest lines of a poem go, and further still, "
    "until it has said all that it had to say"};

// The tilt draw: 0 turns the text by -4 degrees, 0.999 by almost +2.43.
constexpr double kMostAnticlockwise = 0;
constexpr double kMostClockwise = 0.999;

// The page's points, relative to the page centre. Every draw (jitter, tilt)
// returns `draw`.
std::vector<TPoint2D> FromCentre(const std::vector<std::string>& poem, std::int32_t size,
                                 std::int32_t width, std::int32_t height, double draw) {
    const auto font = test::MakeHandFont();
    ScriptedRandom random({}, {}, draw);
    TPline path(3);
    BuildPoemPath(poem, font.get(), {true, 0.7, size}, width, height, random, path);
    std::vector<TPoint2D> points;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const double* v = path.GetVertex(i);
        if (v[2] >= 1) points.push_back({v[0] - width / 2.0, v[1] - height / 2.0});
    }
    return points;
}

struct FitCase {
    const char* name;
    std::vector<std::string> poem;
    std::int32_t size;
    std::int32_t width;
    std::int32_t height;
    double tilt;
    bool shrinks;
};

// A page too large for any poem: there the text is laid out at its size.
constexpr std::int32_t kHuge = 100000;

TEST(PageFit, APoemTooLargeForItsPageIsWrittenAtTheLargestSizeThatFits) {
    const std::vector<std::string> fourteen = FourteenLines();
    const FitCase cases[] = {
        {"14 lines, 25, 1280x1024", fourteen, 25, 1280, 1024, kMostClockwise, false},
        {"14 lines, 25, 800x600", fourteen, 25, 800, 600, kMostAnticlockwise, false},
        {"14 lines, 40, 800x600", fourteen, 40, 800, 600, kMostClockwise, true},
        {"14 lines, 60, 1280x1024", fourteen, 60, 1280, 1024, kMostAnticlockwise, true},
        {"14 lines, 40, portrait", fourteen, 40, 768, 1366, kMostClockwise, false},
        {"14 lines, 60, portrait", fourteen, 60, 768, 1366, kMostAnticlockwise, true},
        {"long line, 25, 1280x1024", kLongLine, 25, 1280, 1024, kMostClockwise, false},
        {"long line, 25, 800x600", kLongLine, 25, 800, 600, kMostAnticlockwise, true},
        {"long line, 25, portrait", kLongLine, 25, 768, 1366, kMostClockwise, true},
        {"long line, 60, 1280x1024", kLongLine, 60, 1280, 1024, kMostAnticlockwise, true},
        {"14 lines, 3, a preview", fourteen, 3, 152, 112, kMostClockwise, false},
        {"long line, 4, a preview", kLongLine, 4, 152, 112, kMostAnticlockwise, true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TPoint2D> whole = FromCentre(c.poem, c.size, kHuge, kHuge, c.tilt);
        const std::vector<TPoint2D> page = FromCentre(c.poem, c.size, c.width, c.height, c.tilt);
        ASSERT_EQ(page.size(), whole.size());
        ASSERT_FALSE(page.empty());
        // The same writing, about the page centre, at one scale.
        std::size_t far = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            if (std::hypot(whole[i].X, whole[i].Y) > std::hypot(whole[far].X, whole[far].Y))
                far = i;
        const double scale =
            std::hypot(page[far].X, page[far].Y) / std::hypot(whole[far].X, whole[far].Y);
        if (c.shrinks) {
            EXPECT_LT(scale, 0.995);
        } else {
            EXPECT_NEAR(scale, 1, 1e-9);
        }
        // Inside the margin, and touching it when written smaller: no
        // larger size would have fitted.
        const double halfW = c.width / 2.0 - kPageMargin, halfH = c.height / 2.0 - kPageMargin;
        double slack = 1e9;
        for (std::size_t i = 0; i < page.size(); ++i) {
            EXPECT_NEAR(page[i].X, whole[i].X * scale, 1e-6) << i;
            EXPECT_NEAR(page[i].Y, whole[i].Y * scale, 1e-6) << i;
            slack = std::min({slack, halfW - std::abs(page[i].X), halfH - std::abs(page[i].Y)});
        }
        EXPECT_GE(slack, -1e-6);
        if (c.shrinks) {
            EXPECT_LT(slack, 0.01);
        }
    }
}

TEST(PageFit, APageWithoutRoomForTheMarginKeepsTheSize) {
    const auto font = test::MakeHandFont();
    ScriptedRandom random;
    TPline path(3);
    BuildPoemPath(FourteenLines(), font.get(), {}, 300, 20, random, path);
    EXPECT_EQ(FittingScale(VertexBlock(path), 300, 20, 0), 1.0);
    EXPECT_EQ(FittingScale(VertexBlock(path), 20, 300, 0), 1.0);
}

TEST(PageFit, PathsWithoutPointsOrWithBrokenCoordinatesKeepTheSize) {
    TPline lifts(3);
    lifts.AddValues({-1.0, -1000000.0, 0.0});
    EXPECT_EQ(FittingScale(VertexBlock(lifts), 800, 600, 0), 1.0);
    TPline broken(3);
    broken.AddValues({1e6, 10.0, 1.0});
    broken.AddValues({std::nan(""), 10.0, 1.0});
    EXPECT_EQ(FittingScale(VertexBlock(broken), 800, 600, 0), 1.0);
    TPline huge(3);
    huge.AddValues({0.0, 0.0, 1.0});
    huge.AddValues({1e12, 1e12, 1.0});
    const double scale = FittingScale(VertexBlock(huge), 800, 600, 0.05);
    EXPECT_GT(scale, 0);
    EXPECT_LT(scale, 1e-9);
}

} // namespace
} // namespace veska

#include "render/PictureDrawer.h"

#include "render/Pacer.h"
#include "tests/render/FontFixture.h"
#include "tests/render/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace veska {
namespace {

using test::FontBuilder;
using test::kLift;
using test::Pt;

struct V {
    double x, y, pen;
};

std::vector<V> Picture(std::vector<Pt> strokes, std::int32_t width = 800,
                       std::int32_t height = 600) {
    const auto font = FontBuilder().Set(1, std::move(strokes)).Build();
    TPline path(3);
    BuildPicturePath(font.get(), 1, width, height, path);
    std::vector<V> v;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const double* p = path.GetVertex(i);
        v.push_back({p[0], p[1], p[2]});
    }
    return v;
}

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};

Box Extent(const std::vector<V>& path) {
    Box b;
    for (const V& v : path) {
        if (v.pen < 1) continue;
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

TEST(BuildPicturePath, PicturesFillTheFrameInOneDirection) {
    struct Case {
        const char* name;
        std::vector<Pt> strokes;
        std::int32_t width, height;
        Box expected;
    };
    const Case cases[] = {
        // Twice as wide as high: limited by 0.8 x 800.
        {"wide", {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}, 800, 600, {100, 205, 740, 525}},
        // Tall: limited by 0.7 x 600.
        {"tall", {{10, 10}, {11, 10}, {11, 13}, {10, 13}}, 800, 600, {100, 105, 240, 525}},
        // The bottom is (7 x 601) div 8 = 525, truncated.
        {"odd height", {{0, 0}, {2, 1}}, 800, 601, {100, 205, 740, 525}},
        // The first point is the rightmost and highest: still inside the frame.
        {"first point extreme", {{4, 2}, {0, 0}, {3, 1}}, 800, 600, {100, 205, 740, 525}},
        // Decreasing x throughout.
        {"right to left", {{4, 2}, {3, 1.5}, {2, 1}, {0, 0}}, 800, 600, {100, 205, 740, 525}},
        // No height: the width sets the scale.
        {"horizontal line", {{3, 5}, {7, 5}}, 800, 600, {100, 525, 740, 525}},
        // No width: the height sets the scale.
        {"vertical line", {{3, 1}, {3, 8}}, 800, 600, {100, 105, 100, 525}},
    };
    for (const Case& c : cases) {
        const Box b = Extent(Picture(c.strokes, c.width, c.height));
        EXPECT_NEAR(b.left, c.expected.left, 1e-9) << c.name;
        EXPECT_NEAR(b.top, c.expected.top, 1e-9) << c.name;
        EXPECT_NEAR(b.right, c.expected.right, 1e-9) << c.name;
        EXPECT_NEAR(b.bottom, c.expected.bottom, 1e-9) << c.name;
    }
}

TEST(BuildPicturePath, LeadingLiftIsRemovedAndLiftsBecomePenUps) {
    const std::vector<V> path = Picture({kLift, kLift, {0, 0}, {4, 2}, kLift, {4, 0}, {0, 2}});
    ASSERT_EQ(path.size(), 6u);
    const double pens[] = {1, 1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < path.size(); ++i)
        EXPECT_EQ(path[i].pen, pens[i]) << i;
    EXPECT_NEAR(path[0].x, 100, 1e-9);
    EXPECT_NEAR(path[0].y, 525, 1e-9);
    EXPECT_NEAR(path[1].x, 740, 1e-9);
    EXPECT_NEAR(path[1].y, 205, 1e-9);
}

TEST(BuildPicturePath, PicturesWithoutExtentAreADotAtTheFramesCorner) {
    FontBuilder b;
    b.Set(2, {{7, 3}});                // one point
    b.Set(3, {{7, 3}, kLift, {7, 3}}); // one place
    b.SetRaw(4, 0, 0);                 // no picture: the fallback dot
    const auto font = b.Build();
    for (const std::int32_t n : {2, 3, 4}) {
        TPline path(3);
        BuildPicturePath(font.get(), n, 800, 600, path);
        ASSERT_GE(path.Count(), 2) << n;
        for (std::int32_t i = 0; i < path.Count(); ++i) {
            if (path.GetVertex(i)[2] < 1) continue;
            EXPECT_EQ(path.GetVertex(i)[0], 100) << n;
            EXPECT_EQ(path.GetVertex(i)[1], 525) << n;
        }
        EXPECT_EQ(path.GetVertex(0)[2], 1) << n;
        EXPECT_EQ(path.GetVertex(path.Count() - 1)[2], 0) << n;
    }
}

TEST(BuildPicturePath, EntryWithoutVerticesGivesAnEmptyPath) {
    FontBuilder b;
    b.Set(9, {{0, 0}});
    b.SetRaw(5, 300, 200);
    const auto font = b.Build();
    TPline path(3);
    BuildPicturePath(font.get(), 5, 800, 600, path);
    EXPECT_EQ(path.Count(), 0);
}

TEST(DrawPicture, DrawsAtTheDrawingSpeed) {
    // A horizontal line across the frame: 640 pixels in steps of 200 / 8.
    const auto font = FontBuilder().Set(1, {{0, 0}, {1, 0}}).Build();
    test::RecordingCanvas canvas;
    NullPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    DrawPicture(font.get(), 1, 200, 800, 600, drawer);
    ASSERT_EQ(canvas.Calls.size(), 2u + 26u); // 25 steps of 25, one of 15
    EXPECT_EQ(canvas.Calls[0], test::Move(100, 525));
    EXPECT_EQ(canvas.Calls[2], test::Line(125, 525));
    EXPECT_EQ(canvas.Calls[26], test::Line(725, 525));
    EXPECT_EQ(canvas.Calls[27], test::Line(740, 525));
}

} // namespace
} // namespace veska

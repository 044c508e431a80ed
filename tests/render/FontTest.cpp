#include "render/Font.h"

#include "base/Errors.h"
#include "tests/render/FontFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace veska {
namespace {

using test::FontBuilder;
using test::kLift;

std::vector<std::pair<double, double>> Vertices(const TPline& p) {
    std::vector<std::pair<double, double>> v;
    for (std::int32_t i = 0; i < p.Count(); ++i)
        v.emplace_back(p.GetVertex(i)[0], p.GetVertex(i)[1]);
    return v;
}

const std::vector<std::pair<double, double>> kDot = {{-1, -1}, {0.5, 0}, {-1, -1}};

TEST(CountPictures, CountsTheRunOfEntriesWithDifferentFirstAndLast) {
    struct Case {
        const char* name;
        std::int32_t differing; // entries 1..differing get first != last
        double stopX, stopY;    // the entry after them
        std::int32_t expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"entry 1 empty", 0, 0, 0, 0},
        {"five pictures", 5, 0, 0, 5},
        {"one-point entry ends the run", 3, 300, 300, 3},
        {"unordered entry ends the run", 2, nan, 1, 2},
        {"all 32 (entry 33 unread)", 32, 7, 9, 32},
    };
    for (const Case& c : cases) {
        FontBuilder b;
        for (std::int32_t i = 1; i <= c.differing; ++i)
            b.SetRaw(i, 256, 256 + i);
        b.SetRaw(c.differing + 1, c.stopX, c.stopY);
        EXPECT_EQ(CountPictures(*b.Build()), c.expected) << c.name;
    }
}

TEST(CountPictures, AFontWithoutTheWholeTableRaisesTheBoundsError) {
    TPline font(2);
    for (int i = 0; i < 4; ++i)
        font.AddValues({1.0, 2.0});
    EXPECT_THROW(
        {
            try {
                CountPictures(font);
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "TPline.GetVertex: Index out of bounds");
                throw;
            }
        },
        Exception);
}

TEST(FetchStrokes, AppendsTheEntrysVerticesInOrder) {
    const auto font = FontBuilder().Set('b', {{0.1, 0}, kLift, {0.2, 0.5}, {0.3, -0.4}}).Build();
    TPline dest(2);
    dest.AddValues({9.0, 9.0}); // appends, never clears
    EXPECT_TRUE(FetchStrokes(font.get(), 'b', dest));
    const std::vector<std::pair<double, double>> expected = {
        {9, 9}, {0.1, 0}, {-1, -1}, {0.2, 0.5}, {0.3, -0.4}};
    EXPECT_EQ(Vertices(dest), expected);
}

TEST(FetchStrokes, IndicesAreRoundedHalfToEven) {
    FontBuilder b;
    b.Set(200, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}); // vertices 256 to 259
    b.SetRaw('x', 256.5, 258.5);                  // 256 to 258
    b.SetRaw('y', 257.5, 258.4);                  // 258 to 258
    const auto font = b.Build();
    TPline dest(2);
    FetchStrokes(font.get(), 'x', dest);
    EXPECT_EQ(Vertices(dest), (std::vector<std::pair<double, double>>{{0, 0}, {1, 1}, {2, 2}}));
    dest.Clear();
    FetchStrokes(font.get(), 'y', dest);
    EXPECT_EQ(Vertices(dest), (std::vector<std::pair<double, double>>{{2, 2}}));
}

TEST(FetchStrokes, NoGlyphGivesTheFallbackDot) {
    FontBuilder b;
    b.SetRaw('p', -3, 3); // x + y = 0
    const auto font = b.Build();
    for (const std::int32_t entry : {std::int32_t{'q'}, std::int32_t{'p'}}) {
        TPline dest(2);
        EXPECT_FALSE(FetchStrokes(font.get(), entry, dest));
        EXPECT_EQ(Vertices(dest), kDot);
    }
    TPline dest(2);
    EXPECT_FALSE(FetchStrokes(nullptr, 'q', dest));
    EXPECT_EQ(Vertices(dest), kDot);
}

TEST(FetchStrokes, LastBelowFirstIsAGlyphWithoutVertices) {
    FontBuilder b;
    b.Set(200, {{0, 0}});
    b.SetRaw('z', 400, 300);
    const auto font = b.Build();
    TPline dest(2);
    EXPECT_TRUE(FetchStrokes(font.get(), 'z', dest));
    EXPECT_EQ(dest.Count(), 0);
}

TEST(FetchStrokes, ALargeGlyphIsAppendedIntoOneAllocation) {
    // Grown 128 vertices at a time, a glyph of the whole font made fetching
    // every code of a hostile font quadratic.
    FontBuilder b;
    const std::vector<test::Pt> strokes(50000, test::Pt{0.5, 0.5});
    b.Set(200, strokes); // vertices 256 to 50255
    b.SetRaw('g', 256, 50255);
    b.SetRaw('h', 256, 99999); // beyond the font: as much as it holds, then the error
    const auto font = b.Build();
    TPline dest(2);
    dest.AddValues({9.0, 9.0});
    EXPECT_TRUE(FetchStrokes(font.get(), 'g', dest));
    EXPECT_EQ(dest.Count(), 50001);
    EXPECT_EQ(dest.Capacity(), 50001);
    TPline partial(2);
    EXPECT_THROW(FetchStrokes(font.get(), 'h', partial), Exception);
    EXPECT_EQ(partial.Count(), 50000);
    EXPECT_EQ(partial.Capacity(), 50000);
}

TEST(FetchStrokes, IndicesOutsideTheFontRaiseTheBoundsError) {
    FontBuilder b;
    b.SetRaw('o', 256, 10000);
    const auto font = b.Build();
    for (const std::int32_t entry : {std::int32_t{'o'}, std::int32_t{256 + 1000}}) {
        TPline dest(2);
        try {
            FetchStrokes(font.get(), entry, dest);
            ADD_FAILURE() << "no error for entry " << entry;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "TPline.GetVertex: Index out of bounds");
        }
    }
}

} // namespace
} // namespace veska

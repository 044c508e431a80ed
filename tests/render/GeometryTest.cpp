#include "render/Geometry.h"

#include <gtest/gtest.h>

#include <numbers>

namespace veska {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Geometry, AddPointsAddsEachCoordinate) {
    const TPoint2D sum = AddPoints({1.5, -2}, {0.25, 2});
    EXPECT_EQ(sum.X, 1.75);
    EXPECT_EQ(sum.Y, 0);
}

TEST(Geometry, PointDistanceIsEuclidean) {
    EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(PointDistance({3, 4}, {0, 0}), 5);
    EXPECT_EQ(PointDistance({-1, 7}, {-1, 7}), 0);
}

TEST(Geometry, PointDistanceOfFarApartPointsStaysFinite) {
    const double d = PointDistance({-3e200, 0}, {0, 4e200});
    EXPECT_DOUBLE_EQ(d, 5e200);
}

TEST(Geometry, RotatingTheCentreLeavesItInPlace) {
    TPoint2D p{12.5, -3};
    RotatePoint(p, {12.5, -3}, 1.234);
    EXPECT_EQ(p.X, 12.5);
    EXPECT_EQ(p.Y, -3);
}

TEST(Geometry, QuarterTurnIsClockwiseOnAPage) {
    TPoint2D p{10, 0};
    RotatePoint(p, {0, 0}, kPi / 2);
    EXPECT_NEAR(p.X, 0, 1e-12);
    EXPECT_NEAR(p.Y, 10, 1e-12);
}

// Results worked out by hand from the turn's sine and cosine, so a wrong
// sign or a swapped coordinate cannot agree with itself.
TEST(Geometry, RotationsLandWhereWorkedOutByHand) {
    struct Case {
        TPoint2D p, centre;
        double angle;
        TPoint2D expected;
    };
    const Case cases[] = {
        // The poem's steepest tilt, -4 degrees: 50 below the centre moves
        // 50 sin 4 = 3.4878 right and rises to 50 cos 4 = 49.8782 below it.
        {{400, 300}, {400, 250}, -kPi / 45, {403.487823687206, 299.878202512991}},
        // 30 degrees: (-6, 6) from the centre becomes
        // (-6 cos 30 - 6 sin 30, -6 sin 30 + 6 cos 30) = (-3 sqrt 3 - 3, 3 sqrt 3 - 3).
        {{-5, 7}, {1, 1}, kPi / 6, {-7.196152422706632, 3.196152422706632}},
        // A half turn mirrors through the centre.
        {{100, 100}, {400, 300}, kPi, {700, 500}},
        {{0, -1}, {0, 0}, -kPi, {0, 1}},
        // A quarter turn back, anticlockwise on a page: (3, 4) to (4, -3).
        {{3, 4}, {0, 0}, -kPi / 2, {4, -3}},
    };
    for (const Case& c : cases) {
        TPoint2D p = c.p;
        RotatePoint(p, c.centre, c.angle);
        EXPECT_NEAR(p.X, c.expected.X, 1e-9) << c.p.X << "," << c.p.Y << " by " << c.angle;
        EXPECT_NEAR(p.Y, c.expected.Y, 1e-9) << c.p.X << "," << c.p.Y << " by " << c.angle;
    }
}

} // namespace
} // namespace veska

#include "render/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(Geometry, RotationMatchesTheRotationMatrix) {
    struct Case {
        TPoint2D p, centre;
        double angle;
    };
    const Case cases[] = {
        {{400, 300}, {400, 250}, -kPi / 45},
        {{-5, 7}, {1, 1}, kPi / 28 - kPi / 45},
        {{100, 100}, {400, 300}, 3},
        {{0, -1}, {0, 0}, -kPi},
    };
    for (const Case& c : cases) {
        TPoint2D p = c.p;
        RotatePoint(p, c.centre, c.angle);
        const double dx = c.p.X - c.centre.X;
        const double dy = c.p.Y - c.centre.Y;
        EXPECT_NEAR(p.X, c.centre.X + dx * std::cos(c.angle) - dy * std::sin(c.angle), 1e-9);
        EXPECT_NEAR(p.Y, c.centre.Y + dx * std::sin(c.angle) + dy * std::cos(c.angle), 1e-9);
    }
}

} // namespace
} // namespace veska

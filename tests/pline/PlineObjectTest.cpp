#include "pline/Plines.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "tests/pline/PlineTestUtil.h"

namespace veska {
namespace {

TEST(PlineObject, NewPolylineIsEmptyWithoutStorage) {
    TPline p(3);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.Capacity(), 0);
    EXPECT_EQ(p.Dimension(), 3);
    EXPECT_EQ(p.Tag, 0);
    EXPECT_EQ(p.Name, "");
    EXPECT_FALSE(p.BoundsValid());
    EXPECT_EQ(p.GetVertexPtr(0), nullptr);
    ExpectError<Exception>([&] { p.GetVertex(0); }, "TPline.GetVertex: Index out of bounds");
}

TEST(PlineObject, CreateRejectsDimensionBelowOne) {
    ExpectError<Exception>([] { TPline p(0); }, "TPline.SetDimension: Invalid NewDimension=0");
    ExpectError<Exception>([] { TPline p(-3); }, "TPline.SetDimension: Invalid NewDimension=-3");
    // 300,000,000 doubles do not fit a 32-bit byte size.
    EXPECT_THROW(TPline p(300000000), EIntOverflow);
}

TEST(PlineObject, AddVertexReturnsIndicesAndGrowsBy128WhenFull) {
    TPline p(2);
    for (int i = 0; i < 129; ++i) {
        const double v[2] = {double(i), -double(i)};
        ASSERT_EQ(p.AddVertex(v), i);
        EXPECT_EQ(p.Capacity(), i < 128 ? 128 : 256) << i;
    }
    EXPECT_EQ(Vertices(p)[128], (std::vector<double>{128, -128}));
    EXPECT_EQ(Vertices(p)[5], (std::vector<double>{5, -5}));
}

TEST(PlineObject, SetCountGrowthDependsOnNewCountAlone) {
    struct Step {
        std::int32_t newCount;
        std::int32_t capacity;
    };
    // Each row runs on the polyline the previous rows left.
    const std::vector<std::vector<Step>> runs = {
        {{1, 128}, {129, 384}, {0, 384}, {384, 384}, {385, 384 + 512}},
        {{300, 384}},
        {{128, 256}},
        {{127, 128}, {128, 128}, {129, 128 + 256}},
    };
    for (const auto& run : runs) {
        TPline p(2);
        for (const Step& s : run) {
            p.SetCount(s.newCount);
            EXPECT_EQ(p.Count(), s.newCount);
            EXPECT_EQ(p.Capacity(), s.capacity) << "SetCount(" << s.newCount << ")";
        }
    }
}

TEST(PlineObject, VerticesThatSetCountAddAreZeroEvenWhereOldDataLay) {
    TPline p(2);
    p.AddValues({1, 2});
    p.AddValues({3, 4});
    p.SetCount(1);
    EXPECT_EQ(p.Capacity(), 128);
    p.SetCount(3);
    EXPECT_EQ(Vertices(p), (Rows{{1, 2}, {0, 0}, {0, 0}}));
    EXPECT_FALSE(std::signbit(p.GetVertex(1)[0]));
    p.Clear();
    EXPECT_EQ(p.Capacity(), 0);
    EXPECT_EQ(p.GetVertexPtr(0), nullptr);
}

TEST(PlineObject, SetCapacityToItsValueDoesNothingAndKeepsBounds) {
    TPline p(2);
    p.AddValues({1, 2});
    p.CalcBounds();
    const double* before = p.GetVertexPtr(0);
    p.SetCapacity(128);
    EXPECT_EQ(p.GetVertexPtr(0), before);
    p.SetCapacity(1);
    p.Grow(9);
    EXPECT_EQ(p.Capacity(), 10);
    EXPECT_TRUE(p.BoundsValid());
    EXPECT_EQ(Vertices(p), (Rows{{1, 2}}));
}

// Every failure leaves the polyline exactly as it was, BoundsValid included.
TEST(PlineObject, FailuresRaiseTheirMessageAndChangeNothing) {
    struct Other : TPersistent {};
    struct Case {
        const char* message;
        std::function<void(TPline&)> op;
    };
    const Case cases[] = {
        {"TPline.Delete: Index out of bounds", [](TPline& p) { p.Delete(-1); }},
        {"TPline.Delete: Index out of bounds", [](TPline& p) { p.Delete(2); }},
        {"TPline.GetVertex: Index out of bounds", [](TPline& p) { p.GetVertex(-1); }},
        {"TPline.GetVertex: Index out of bounds", [](TPline& p) { p.GetVertex(2); }},
        {"TPline.SetVertex: Index out of bounds",
         [](TPline& p) {
             const double v[2] = {9, 9};
             p.SetVertex(2, v);
         }},
        {"TPline.SetVertex: Index out of bounds",
         [](TPline& p) {
             const double v[2] = {9, 9};
             p.SetVertex(-1, v);
         }},
        {"TPline.SetCapacity: Index out of bounds", [](TPline& p) { p.SetCapacity(1); }},
        {"TPline.SetCapacity: Index out of bounds",
         [](TPline& p) { p.SetCapacity(TPline::kMaxCapacity + 1); }},
        {"TPline.SetCapacity: Index out of bounds", [](TPline& p) { p.Grow(-127); }},
        // The growth of this SetCount would pass the largest capacity.
        {"TPline.SetCapacity: Index out of bounds",
         [](TPline& p) { p.SetCount(TPline::kMaxCapacity); }},
        {"TPline.SetCount: Index out of bounds", [](TPline& p) { p.SetCount(-1); }},
        {"TPline.SetCount: Index out of bounds",
         [](TPline& p) { p.SetCount(TPline::kMaxCapacity + 1); }},
        {"TPline.SetDimension: Invalid NewDimension=0", [](TPline& p) { p.SetDimension(0); }},
        {"TPline.SetDimension: Invalid NewDimension=-3", [](TPline& p) { p.SetDimension(-3); }},
        {"TPline.Assign: Source not a TPline", [](TPline& p) { p.Assign(nullptr); }},
        {"TPline.Assign: Source not a TPline",
         [](TPline& p) {
             Other o;
             p.Assign(&o);
         }},
        {"TPline.AssignTo: Dest not a TPline", [](TPline& p) { p.AssignTo(nullptr); }},
        {"TPline.AssignTo: Dest not a TPline",
         [](TPline& p) {
             Other o;
             p.AssignTo(&o);
         }},
        // Another kind of object asked to copy a polyline falls back to its AssignTo.
        {"TPline.AssignTo: Dest not a TPline",
         [](TPline& p) {
             Other o;
             o.Assign(&p);
         }},
        {"TPline.AddValues: Too few values for Dimension=2", [](TPline& p) { p.AddValues({7}); }},
    };
    for (const Case& c : cases) {
        TPline p(2);
        p.AddValues({1, 2});
        p.AddValues({3, 4});
        p.Name.assign(1, 'n');
        p.Tag = 5;
        p.CalcBounds();
        const Snapshot before(p);
        ExpectError<Exception>([&] { c.op(p); }, c.message);
        EXPECT_EQ(Snapshot(p), before) << c.message;
    }
}

TEST(PlineObject, SizesBeyond32BitsRaiseOverflowBeforeAnyChange) {
    struct Case {
        std::int32_t dimension;
        std::function<void(TPline&)> op;
    };
    const Case cases[] = {
        {2, [](TPline& p) { p.SetCount(200000000); }},
        {3, [](TPline& p) { p.SetCapacity(100000000); }},
        {1, [](TPline& p) { p.SetDimension(300000000); }},
        {2, [](TPline& p) { p.SetDimension(3000000); }},
    };
    for (const Case& c : cases) {
        TPline p(c.dimension);
        p.AddValues({1, 2, 3});
        const Snapshot before(p);
        EXPECT_THROW(c.op(p), EIntOverflow);
        EXPECT_EQ(Snapshot(p), before);
    }
}

TEST(PlineObject, SetDimensionReLaysVerticesPadsAndDrops) {
    struct Case {
        std::int32_t from;
        Rows in;
        std::int32_t to;
        Rows out;
    };
    const Case cases[] = {
        {2, {{1, 2}, {3, 4}}, 3, {{1, 2, 0}, {3, 4, 0}}},
        {3, {{1, 2, 3}, {4, 5, 6}}, 2, {{1, 2}, {4, 5}}},
        {1, {{1}, {2}, {3}}, 4, {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}},
        {4, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}, 1, {{1}, {5}, {9}}},
    };
    for (const Case& c : cases) {
        TPline p(c.from);
        for (const auto& v : c.in)
            p.AddVertex(v.data());
        p.SetDimension(c.to);
        EXPECT_EQ(p.Dimension(), c.to);
        EXPECT_EQ(p.Capacity(), 128);
        EXPECT_EQ(Vertices(p), c.out);
        EXPECT_FALSE(p.BoundsValid());
    }
}

TEST(PlineObject, SetDimensionWithoutStorageChangesOnlyDimension) {
    TPline p(2);
    p.SetDimension(5);
    EXPECT_EQ(p.Dimension(), 5);
    EXPECT_EQ(p.Capacity(), 0);
    EXPECT_EQ(p.GetVertexPtr(0), nullptr);
    EXPECT_EQ(p.GetMaxCoords()[4], -1.7e308);
}

TEST(PlineObject, StatisticsStorageComesWithTheStatisticsNotWithTheDimension) {
    // The largest dimension whose sizes fit 32 bits: nothing is held for it.
    TPline big(1);
    big.SetDimension(268435455);
    EXPECT_EQ(big.Dimension(), 268435455);
    EXPECT_EQ(big.MinCoords(), nullptr);
    EXPECT_EQ(big.MaxCoords(), nullptr);
    EXPECT_EQ(big.MeanCoords(), nullptr);
    EXPECT_THROW(big.SetDimension(268435456), EIntOverflow);

    // Computed statistics keep their blocks until the dimension changes.
    TPline p(2);
    p.AddValues({1, 2});
    const double* max = p.GetMaxCoords();
    EXPECT_EQ(max[1], 2);
    p.AddValues({3, 4});
    EXPECT_EQ(p.GetMaxCoords(), max);
    EXPECT_EQ(max[1], 4);
    p.SetDimension(3);
    EXPECT_EQ(p.MinCoords(), nullptr);
    EXPECT_EQ(p.GetMaxCoords()[2], 0);
    EXPECT_EQ(p.MinCoords()[0], 1);
}

TEST(PlineObject, DeleteClosesTheGapAndKeepsCapacity) {
    struct Case {
        Rows in;
        std::int32_t index;
        Rows out;
    };
    const Case cases[] = {
        {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 1, {{1, 1}, {3, 3}, {4, 4}}},
        {{{1, 1}, {2, 2}, {3, 3}}, 0, {{2, 2}, {3, 3}}},
        {{{1, 1}, {2, 2}, {3, 3}}, 2, {{1, 1}, {2, 2}}},
        {{{1, 1}}, 0, {}},
    };
    for (const Case& c : cases) {
        TPline p(2);
        for (const auto& v : c.in)
            p.AddVertex(v.data());
        p.CalcBounds();
        p.Delete(c.index);
        EXPECT_EQ(Vertices(p), c.out);
        EXPECT_EQ(p.Capacity(), 128);
        EXPECT_FALSE(p.BoundsValid());
    }
}

TEST(PlineObject, StatisticsFollowTheirComparisons) {
    TPline p(2);
    p.AddValues({1, 5});
    p.AddValues({3, -2});
    const double* max = p.GetMaxCoords();
    EXPECT_TRUE(p.BoundsValid());
    EXPECT_EQ(max[0], 3);
    EXPECT_EQ(max[1], 5);
    EXPECT_EQ(p.MinCoords()[0], 1);
    EXPECT_EQ(p.MinCoords()[1], -2);
    EXPECT_EQ(p.MeanCoords()[0], 2);
    EXPECT_EQ(p.MeanCoords()[1], 1.5);

    // Recomputed only when stale: a write through the vertex pointer is not seen.
    p.GetVertex(0)[0] = 100;
    EXPECT_EQ(p.GetMaxCoords()[0], 3);
    p.SetVertex(1, p.GetVertex(1));
    EXPECT_EQ(p.GetMaxCoords()[0], 100);

    TPline empty(2);
    EXPECT_EQ(empty.GetMaxCoords()[0], -1.7e308);
    EXPECT_EQ(empty.MinCoords()[1], 1.7e308);
    EXPECT_EQ(empty.MeanCoords()[1], 0.0);

    // A NaN takes over the maximum ("not max >= v") but never the minimum.
    TPline n(1);
    n.AddValues({1});
    n.AddValues({NAN});
    n.AddValues({0});
    n.CalcBounds();
    EXPECT_EQ(n.MaxCoords()[0], 0);
    EXPECT_EQ(n.MinCoords()[0], 0);
    n.Delete(2);
    EXPECT_TRUE(std::isnan(n.GetMaxCoords()[0]));
    EXPECT_EQ(n.MinCoords()[0], 1);
}

TEST(PlineObject, WhichOperationsInvalidateTheBounds) {
    struct Case {
        const char* name;
        bool staysValid;
        std::function<void(TPline&)> op;
    };
    const Case cases[] = {
        {"SetCount", false, [](TPline& p) { p.SetCount(1); }},
        {"SetVertex", false, [](TPline& p) { p.SetVertex(0, p.GetVertex(1)); }},
        {"AddVertex", false,
         [](TPline& p) {
             p.AddValues({0, 0});
         }},
        {"Delete", false, [](TPline& p) { p.Delete(0); }},
        {"Clear", false, [](TPline& p) { p.Clear(); }},
        {"SetDimension 3", false, [](TPline& p) { p.SetDimension(3); }},
        {"Append", false,
         [](TPline& p) {
             TPline q(2);
             q.AddValues({0, 0});
             p.Append({&q});
         }},
        {"Assign", false,
         [](TPline& p) {
             TPline q(2);
             p.Assign(&q);
         }},
        {"SetCapacity", true, [](TPline& p) { p.SetCapacity(500); }},
        {"Grow", true, [](TPline& p) { p.Grow(1); }},
        {"SetDimension 2", true, [](TPline& p) { p.SetDimension(2); }},
        {"Append empty", true,
         [](TPline& p) {
             TPline q(3);
             p.Append({&q});
         }},
    };
    for (const Case& c : cases) {
        TPline p(2);
        p.AddValues({1, 2});
        p.AddValues({3, 4});
        p.CalcBounds();
        c.op(p);
        EXPECT_EQ(p.BoundsValid(), c.staysValid) << c.name;
    }
}

TEST(PlineObject, AssignCopiesDimensionAndVerticesButNotNameOrTag) {
    TPline src(3);
    src.AddValues({1, 2, 3});
    src.AddValues({4, 5, 6});
    src.Name = "source";
    src.Tag = 7;
    TPline dst(2);
    dst.AddValues({9, 9});
    dst.Name = "dest";
    dst.Tag = 1;
    dst.Assign(&src);
    EXPECT_EQ(dst.Dimension(), 3);
    EXPECT_EQ(Vertices(dst), Vertices(src));
    EXPECT_EQ(dst.Name, "dest");
    EXPECT_EQ(dst.Tag, 1);

    TPline back(1);
    back.Tag = 3;
    src.AssignTo(&back);
    EXPECT_EQ(back.Dimension(), 3);
    EXPECT_EQ(Vertices(back), Vertices(src));
    EXPECT_EQ(back.Tag, 3);

    // Through the base protocol, with the source's AssignTo doing the work.
    TPersistent& asBase = back;
    asBase.Assign(&dst);
    EXPECT_EQ(Vertices(back), Vertices(src));

    // Copying a polyline onto itself must not lose its vertices.
    src.Assign(&src);
    src.AssignTo(&src);
    EXPECT_EQ(Vertices(src), (Rows{{1, 2, 3}, {4, 5, 6}}));
}

TEST(PlineObject, AppendConvertsDimensionPerSource) {
    TPline d3(3);
    d3.AddValues({1, 2, 3});
    d3.AddValues({4, 5, 6});
    TPline d1(1);
    d1.AddValues({7});
    TPline d2(2);
    d2.AddValues({8, 9});
    TPline empty(5);

    TPline p(2);
    p.AddValues({0, 1});
    p.Append({&d3, &empty, &d1, &d2});
    EXPECT_EQ(Vertices(p), (Rows{{0, 1}, {1, 2}, {4, 5}, {7, 0}, {8, 9}}));
    // The sources are untouched.
    EXPECT_EQ(Vertices(d3), (Rows{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(d1.Dimension(), 1);

    // A polyline appended to itself doubles, even when that moves its storage.
    TPline self(2);
    for (int i = 0; i < 100; ++i)
        self.AddValues({double(i), 0});
    self.Append({&self});
    EXPECT_EQ(self.Count(), 200);
    EXPECT_EQ(self.Capacity(), 128 + 256);
    EXPECT_EQ(self.GetVertex(150)[0], 50);
}

TEST(PlineObject, AddVertexAcceptsAVertexOfItsOwnWhileGrowing) {
    TPline p(3);
    for (int i = 0; i < 128; ++i)
        p.AddValues({double(i), 1, 2});
    ASSERT_EQ(p.Count(), p.Capacity());
    EXPECT_EQ(p.AddVertex(p.GetVertex(127)), 128);
    EXPECT_EQ(Vertices(p)[128], (std::vector<double>{127, 1, 2}));
}

TEST(PlineObject, AddValuesIgnoresNumbersBeyondTheDimension) {
    TPline p(2);
    EXPECT_EQ(p.AddValues({1, 2, 3}), 0);
    const std::vector<double> more = {4, 5, 6, 7};
    EXPECT_EQ(p.AddValues(more), 1);
    EXPECT_EQ(Vertices(p), (Rows{{1, 2}, {4, 5}}));
}

TEST(PlineObject, DescendantsRedirectErrorsAndGrowth) {
    struct Redirected : TPline {
        using TPline::TPline;
        std::int32_t grows = 0;
        void Error(const std::string& message) const override {
            throw std::runtime_error("redirected: " + message);
        }
        void Grow(std::int32_t delta) override {
            ++grows;
            TPline::Grow(delta * 2);
        }
    };
    Redirected p(2);
    p.AddValues({1, 2});
    EXPECT_EQ(p.Capacity(), 256);
    p.SetCount(300);
    EXPECT_EQ(p.Capacity(), 256 + 768);
    EXPECT_EQ(p.grows, 2);
    ExpectError<std::runtime_error>([&] { p.Delete(400); },
                                    "redirected: TPline.Delete: Index out of bounds");
}

} // namespace
} // namespace veska

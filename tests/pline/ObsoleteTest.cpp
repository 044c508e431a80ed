#include <gtest/gtest.h>
#include <optional>

#include "base/Errors.h"
#include "pline/ObsoleteFile.h"
#include "pline/Plines.h"
#include "pline/Streams.h"
#include "tests/pline/PlineTestUtil.h"

namespace veska {
namespace {

// The example's first 48 bytes (through the vertices), then an end string.
Bytes WithEndString(const Bytes& endString) {
    return Concat({Bytes(kObsoleteExample.begin(), kObsoleteExample.begin() + 48), endString});
}

Bytes ShortString(std::string_view text) {
    return Concat({{static_cast<std::uint8_t>(text.size())}, ToBytes(text)});
}

TEST(Obsolete, WorkedExampleGivesDimension2TheVerticesAndTheName) {
    TMemoryStream s(Concat({kObsoleteExample, ToBytes("after")}));
    TObsoleteFile f(s);
    TPline p(3);
    p.Tag = 42;
    p.ReadObsoletePline(f);
    EXPECT_EQ(p.Dimension(), 2);
    EXPECT_EQ(Vertices(p), kExampleVertices);
    EXPECT_EQ(p.Name, "AB");
    EXPECT_EQ(p.Tag, 42);
    EXPECT_EQ(s.Position(), 60);
}

TEST(Obsolete, TheNameIsWhatFollowsTheNinthCharacterOfTheEndString) {
    struct Case {
        std::string endString;
        std::string name;
    };
    const Case cases[] = {
        {"pline end", ""},
        {"pline endX", ""},
        {"pline endXY", "XY"},
        {"XYpline end", "nd"},
        {"pline end\x80\xA0\xE0\xF0", "\xC0\xE0\xF0\xA8"}, // 866 to 1251
        {"pline end" + std::string(300, 'n'), std::string(300, 'n')},
    };
    for (const Case& c : cases) {
        const Bytes end = c.endString.size() < 255
                              ? ShortString(c.endString)
                              : Concat({{0xFF, static_cast<std::uint8_t>(c.endString.size()),
                                         static_cast<std::uint8_t>(c.endString.size() >> 8)},
                                        ToBytes(c.endString)});
        TMemoryStream s(WithEndString(end));
        TObsoleteFile f(s);
        TPline p(2);
        p.Name = "old";
        p.ReadObsoletePline(f);
        EXPECT_EQ(p.Name, c.name) << c.endString;
        EXPECT_EQ(s.Position(), s.Size());
    }
}

TEST(Obsolete, CountsFromZeroTo65535) {
    for (const std::uint16_t n : {0, 1, 65535}) {
        Bytes bytes = Concat({Bytes(kObsoleteExample.begin(), kObsoleteExample.begin() + 14),
                              {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)}});
        for (std::uint32_t i = 0; i < n; ++i) {
            const double v[2] = {double(i), -double(i)};
            const auto* b = reinterpret_cast<const std::uint8_t*>(v);
            bytes.insert(bytes.end(), b, b + 16);
        }
        bytes = Concat({bytes, ShortString("pline end")});
        TMemoryStream s(bytes);
        TObsoleteFile f(s);
        TPline p(2);
        p.AddValues({1, 1});
        p.ReadObsoletePline(f);
        ASSERT_EQ(p.Count(), n);
        EXPECT_EQ(p.Capacity(), n == 0 ? 0 : (n / 128 + 1) * 128);
        if (n > 0) {
            EXPECT_EQ(p.GetVertex(n - 1)[0], n - 1);
            EXPECT_EQ(p.GetVertex(n - 1)[1], -(n - 1));
        }
        EXPECT_EQ(s.Position(), s.Size());
    }
}

TEST(Obsolete, StartStringMayTakeTheLongForm) {
    const Bytes bytes = Concat({{'p', 0xFF, 0x0B, 0x00},
                                ToBytes("pline start"),
                                Bytes(kObsoleteExample.begin() + 13, kObsoleteExample.end())});
    TMemoryStream s(bytes);
    TObsoleteFile f(s);
    TPline p(2);
    p.ReadObsoletePline(f);
    EXPECT_EQ(Vertices(p), kExampleVertices);
}

TEST(Obsolete, FailuresRaiseTheirMessageAndLeaveTheStatedState) {
    const Bytes& ex = kObsoleteExample;
    auto head = [&](std::size_t n) { return Bytes(ex.begin(), ex.begin() + std::ptrdiff_t(n)); };
    auto tail = [&](std::size_t from) {
        return Bytes(ex.begin() + std::ptrdiff_t(from), ex.end());
    };
    struct Case {
        const char* what;
        Bytes input;
        std::string message;
        bool inOut;                   // the runtime's EInOutError rather than the polyline's error
        std::optional<Rows> vertices; // unset: the polyline is unchanged
    };
    const Case cases[] = {
        {"filer record", kFilerExample, "TPline.ReadObsoletePline: bad pline format", false, {}},
        {"capital P",
         Concat({ToBytes("P"), tail(1)}),
         "TPline.ReadObsoletePline: bad pline format",
         false,
         {}},
        {"other start string",
         Concat({head(1), ShortString("pline begin"), tail(13)}),
         "TPline.ReadObsoletePline: bad pline format",
         false,
         {}},
        {"float size 4",
         Concat({head(13), {4}, tail(14)}),
         "TPline.ReadObsoletePline: incorrect float size",
         false,
         {}},
        {"end string without the marker", WithEndString(ShortString("pline_end AB")),
         "TPline.ReadObsoletePline: bad pline format", false, kExampleVertices},
        {"empty file", {}, "Read beyond end of file", true, {}},
        {"ends inside the count", head(15), "Read beyond end of file", true, {}},
        {"ends after vertex 0", head(32), "Read beyond end of file", true, Rows{{10, 20}, {0, 0}}},
        {"ends inside the end string", head(55), "Read beyond end of file", true, kExampleVertices},
        {"ends inside a long string",
         Concat({head(1), {0xFF, 0x0B}}),
         "Read beyond end of file",
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPline p(3);
        p.AddValues({7, 8, 9});
        p.Tag = 42;
        p.Name = "old";
        p.CalcBounds();
        const Snapshot before(p);
        TMemoryStream s(c.input);
        TObsoleteFile f(s);
        if (c.inOut)
            ExpectError<EInOutError>([&] { p.ReadObsoletePline(f); }, c.message);
        else
            ExpectError<Exception>([&] { p.ReadObsoletePline(f); }, c.message);
        if (!c.vertices) {
            EXPECT_EQ(Snapshot(p), before);
            continue;
        }
        EXPECT_EQ(p.Dimension(), 2);
        EXPECT_EQ(Vertices(p), *c.vertices);
        EXPECT_EQ(p.Name, "old");
        EXPECT_EQ(p.Tag, 42);
    }
}

} // namespace
} // namespace veska

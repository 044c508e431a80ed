#include <cstring>
#include <gtest/gtest.h>
#include <optional>

#include "base/Errors.h"
#include "pline/Filer.h"
#include "pline/Plines.h"
#include "pline/Streams.h"
#include "tests/pline/PlineTestUtil.h"

namespace veska {
namespace {

// A memory stream that records the size of every Read and Write, can hide
// its size (like a pipe) and can refuse bytes beyond a limit (like a full disk).
class ProbeStream : public TMemoryStream {
public:
    using TMemoryStream::TMemoryStream;
    std::vector<std::int32_t> reads, writes;
    bool sizeKnown = true;
    std::int64_t writeLimit = INT64_MAX;

    std::int32_t Read(void* buffer, std::int32_t count) override {
        reads.push_back(count);
        return TMemoryStream::Read(buffer, count);
    }
    std::int32_t Write(const void* buffer, std::int32_t count) override {
        writes.push_back(count);
        const auto room = std::max<std::int64_t>(writeLimit - Position(), 0);
        return TMemoryStream::Write(buffer,
                                    static_cast<std::int32_t>(std::min<std::int64_t>(count, room)));
    }
    std::int64_t Size() override { return sizeKnown ? TMemoryStream::Size() : -1; }
};

Bytes Save(TPline& p) {
    TMemoryStream s;
    p.SaveToStream(s);
    return s.Bytes();
}

TEST(Filer, WorkedExampleIsWrittenAndReadByteForByte) {
    TPline p(2);
    p.AddValues({10, 20});
    p.AddValues({30.5, -1.25});
    EXPECT_EQ(Save(p), kFilerExample);

    // Read from the middle of a stream with more after the record: the reader
    // buffers past the record and gives the surplus back.
    ProbeStream s(Concat({ToBytes("xyz"), kFilerExample, Bytes(2000, 0xEE)}));
    s.Seek(3, TSeekOrigin::Beginning);
    TPline q(3);
    q.Tag = 9;
    q.Name = "old";
    q.LoadFromStream(s);
    EXPECT_EQ(q.Tag, 0);
    EXPECT_EQ(q.Name, "");
    EXPECT_EQ(q.Dimension(), 2);
    EXPECT_EQ(Vertices(q), kExampleVertices);
    EXPECT_EQ(q.Capacity(), 128);
    EXPECT_EQ(s.Position(), 3 + 67);
    EXPECT_EQ(s.reads, std::vector<std::int32_t>{1024});
}

TEST(Filer, EmptyPolylineIs35BytesAndReadsBackWithoutStorage) {
    TPline p(2);
    const Bytes bytes = Save(p);
    EXPECT_EQ(bytes, Concat({Bytes(kFilerExample.begin(), kFilerExample.begin() + 22),
                             ToBytes(std::string_view("\x02\x00\x06\x09pline end", 13))}));
    TPline q(2);
    q.AddValues({1, 2});
    TMemoryStream s(bytes);
    q.LoadFromStream(s);
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.Capacity(), 0);
    EXPECT_EQ(q.GetVertexPtr(0), nullptr);
    EXPECT_EQ(s.Position(), 35);
}

TEST(Filer, IntegersTakeTheSmallestFormAndAnyFormIsRead) {
    struct Case {
        std::int32_t tag;
        Bytes encoding;
    };
    const Case cases[] = {
        {0, {0x02, 0x00}},
        {127, {0x02, 0x7F}},
        {128, {0x03, 0x80, 0x00}},
        {-128, {0x02, 0x80}},
        {-129, {0x03, 0x7F, 0xFF}},
        {300, {0x03, 0x2C, 0x01}},
        {32767, {0x03, 0xFF, 0x7F}},
        {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
        {-32769, {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},
        {INT32_MIN, {0x04, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        TPline p(2);
        p.Tag = c.tag;
        const Bytes bytes = Save(p);
        EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 16 + std::ptrdiff_t(c.encoding.size())),
                  c.encoding)
            << c.tag;
        TMemoryStream s(bytes);
        TPline q(2);
        q.LoadFromStream(s);
        EXPECT_EQ(q.Tag, c.tag);
    }
    // Wide forms of small values: Tag 5 as 0x04, Dimension 2 as 0x04, Count 2 as 0x03.
    Bytes wide = Concat({Bytes(kFilerExample.begin(), kFilerExample.begin() + 16),
                         {0x04, 0x05, 0x00, 0x00, 0x00, 0x06, 0x00},
                         {0x04, 0x02, 0x00, 0x00, 0x00, 0x03, 0x02, 0x00},
                         Bytes(kFilerExample.begin() + 24, kFilerExample.end())});
    TMemoryStream s(wide);
    TPline q(2);
    q.LoadFromStream(s);
    EXPECT_EQ(q.Tag, 5);
    EXPECT_EQ(Vertices(q), kExampleVertices);
    EXPECT_EQ(s.Position(), std::int64_t(wide.size()));
}

TEST(Filer, NamesUpTo255TakeTheShortFormLongerOnesTheLongForm) {
    struct Case {
        std::size_t length;
        Bytes head;
    };
    const Case cases[] = {
        {255, {0x06, 0xFF}},
        {256, {0x0C, 0x00, 0x01, 0x00, 0x00}},
        {70000, {0x0C, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        TPline p(2);
        p.Name = std::string(c.length, '\xC0');
        p.Name[c.length - 1] = 'z';
        const Bytes bytes = Save(p);
        EXPECT_EQ(Bytes(bytes.begin() + 18, bytes.begin() + 18 + std::ptrdiff_t(c.head.size())),
                  c.head);
        TMemoryStream s(bytes);
        TPline q(2);
        q.LoadFromStream(s);
        EXPECT_EQ(q.Name, p.Name);
    }
}

// Writes go through the 1024-byte buffer; reads fill it 1024 bytes at a time,
// but the rest of a vertex block larger than the buffer comes from the stream
// in one read, straight to its place.
TEST(Filer, LargeRecordsPassThroughTheBufferAndLargeBlocksPastIt) {
    TPline p(3);
    for (int i = 0; i < 200; ++i)
        p.AddValues({i * 0.5, -i * 1e-300, i * 1e300});
    p.Name = "big";
    p.Tag = -70000;
    ProbeStream out;
    p.SaveToStream(out);
    const std::int32_t size = 3 + 13 + 5 + 5 + 2 + 3 + 200 * 24 + 11;
    ASSERT_EQ(out.Size(), size);
    EXPECT_EQ(out.writes, (std::vector<std::int32_t>{1024, 1024, 1024, 1024, size - 4096}));

    // Two records back to back, read by two loads.
    p.SaveToStream(out);
    ProbeStream in(out.Bytes());
    for (int record = 0; record < 2; ++record) {
        TPline q(1);
        q.LoadFromStream(in);
        EXPECT_EQ(in.Position(), size * (record + 1));
        EXPECT_EQ(q.Dimension(), 3);
        EXPECT_EQ(q.Tag, -70000);
        EXPECT_EQ(q.Name, "big");
        EXPECT_EQ(Vertices(q), Vertices(p));
    }
    // Per record: the buffer with the header and the first vertices, the
    // other vertices, the buffer with "pline end" (and the start of the next
    // record, which the reader gives back when it goes).
    const std::int32_t rest = 200 * 24 - (1024 - 31);
    EXPECT_EQ(in.reads, (std::vector<std::int32_t>{1024, rest, 1024, 1024, rest, 1024}));
}

TEST(Filer, AStreamThatTakesFewerBytesFailsWithTheWriteError) {
    for (const std::int64_t limit : {0, 50, 66, 1000, 2047}) {
        TPline p(2);
        for (int i = 0; i < (limit < 67 ? 2 : 200); ++i)
            p.AddValues({1, 2});
        ProbeStream out;
        out.writeLimit = limit;
        ExpectError<EWriteError>([&] { p.SaveToStream(out); }, "Stream write error");
    }
}

// The state a failed load must leave, field by field; unset fields must be
// as they were before the load.
struct Expect {
    std::optional<std::int32_t> tag = {}, dimension = {};
    std::optional<std::string> name = {};
    std::optional<Rows> vertices = {};
};

TEST(Filer, FailuresRaiseTheirMessageAndLeaveTheStatedState) {
    const Bytes& ex = kFilerExample;
    auto head = [&](std::size_t n) { return Bytes(ex.begin(), ex.begin() + std::ptrdiff_t(n)); };
    auto tail = [&](std::size_t from) {
        return Bytes(ex.begin() + std::ptrdiff_t(from), ex.end());
    };
    const Rows cleared = {};
    struct Case {
        const char* what;
        Bytes input;
        std::string message;
        bool unchanged;
        Expect state;
        std::int64_t position;
        bool sizeKnown = true;
    };
    const Case cases[] = {
        {"obsolete file", kObsoleteExample, "Invalid property value", true, {}, 1},
        {"integer first",
         ToBytes(std::string_view("\x02\x50rest", 6)),
         "Invalid property value",
         true,
         {},
         2},
        {"first string of length 2",
         ToBytes(std::string_view("\x06\x02PPrest", 8)),
         "Invalid property value",
         true,
         {},
         4},
        {"lower-case p",
         Concat({ToBytes("\x06\x01p"), tail(3)}),
         "TPline.GetFromReader: bad or obsolete pline format /use TPline.ReadObsoletePline()/",
         true,
         {},
         3},
        {"wrong begin",
         Concat({head(5), ToBytes("pline BEGIN"), tail(16)}),
         "TPline.GetFromReader: bad pline format",
         true,
         {},
         16},
        {"begin not a string",
         Concat({head(3), {0x02, 0x0B}, tail(5)}),
         "Invalid property value",
         true,
         {},
         4},
        {"empty stream", {}, "Stream read error", true, {}, 0},
        {"Tag not an integer",
         Concat({head(16), {0x06, 0x00}, tail(18)}),
         "Invalid property value",
         false,
         {.vertices = cleared},
         17},
        {"Name not a string",
         Concat({head(16), {0x02, 0x07, 0x02, 0x07}, tail(20)}),
         "Invalid property value",
         false,
         {.tag = 7, .vertices = cleared},
         19},
        {"Dimension not an integer",
         Concat({head(20), {0x06, 0x00}, tail(22)}),
         "Invalid property value",
         false,
         {.tag = 0, .name = "", .vertices = cleared},
         21},
        {"Count not an integer",
         Concat({head(22), {0x06, 0x00}, tail(24)}),
         "Invalid property value",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = cleared},
         23},
        {"Dimension 0",
         Concat({head(20), {0x02, 0x00}, tail(22)}),
         "TPline.SetDimension: Invalid NewDimension=0",
         false,
         {.tag = 0, .name = "", .vertices = cleared},
         22},
        {"Dimension -3",
         Concat({head(20), {0x02, 0xFD}, tail(22)}),
         "TPline.SetDimension: Invalid NewDimension=-3",
         false,
         {.tag = 0, .name = "", .vertices = cleared},
         22},
        {"Count -1",
         Concat({head(22), {0x02, 0xFF}, tail(24)}),
         "TPline.SetCount: Index out of bounds",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = cleared},
         24},
        {"Count 268435455",
         Concat({head(22), {0x04, 0xFF, 0xFF, 0xFF, 0x0F}, tail(24)}),
         "TPline.SetCount: Index out of bounds",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = cleared},
         27},
        // A count the rest of the input cannot hold fails before any storage.
        {"Count beyond the input",
         Concat({head(22), {0x04, 0x00, 0xE1, 0xF5, 0x05}, tail(24)}),
         "Stream read error",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = cleared},
         70},
        {"ends inside the vertices",
         head(40),
         "Stream read error",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = cleared},
         40},
        {"ends inside the vertices, size unknown",
         head(40),
         "Stream read error",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = Rows{{10, 20}, {0, 0}}},
         40,
         false},
        {"ends inside the Name",
         Concat({head(18), {0x06, 0x05, 'a', 'b'}}),
         "Stream read error",
         false,
         {.tag = 0, .vertices = cleared},
         22},
        {"ends inside the end string",
         head(60),
         "Stream read error",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = kExampleVertices},
         60},
        {"wrong end",
         Concat({head(58), ToBytes("pline END")}),
         "TPline.GetFromReader: bad pline format",
         false,
         {.tag = 0, .dimension = 2, .name = "", .vertices = kExampleVertices},
         67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPline p(3);
        p.AddValues({7, 8, 9});
        p.Tag = 42;
        p.Name = "old";
        p.CalcBounds();
        const Snapshot before(p);
        ProbeStream s(c.input);
        s.sizeKnown = c.sizeKnown;
        if (c.message == "Invalid property value" || c.message == "Stream read error")
            ExpectError<EReadError>([&] { p.LoadFromStream(s); }, c.message);
        else
            ExpectError<Exception>([&] { p.LoadFromStream(s); }, c.message);
        EXPECT_EQ(s.Position(), c.position);
        if (c.unchanged) {
            EXPECT_EQ(Snapshot(p), before);
            continue;
        }
        EXPECT_EQ(p.Tag, c.state.tag.value_or(before.tag));
        EXPECT_EQ(p.Name, c.state.name.value_or(before.name));
        EXPECT_EQ(p.Dimension(), c.state.dimension.value_or(before.dimension));
        EXPECT_EQ(Vertices(p), c.state.vertices.value_or(before.vertices));
        if (p.Count() == 0) {
            EXPECT_EQ(p.Capacity(), 0);
        }
    }
}

TEST(Filer, AHugeDimensionWithoutVerticesHoldsNoMemoryForIt) {
    // Dimension 268435455 and Count 0: a whole record of 38 bytes.
    ProbeStream s(Concat({Bytes(kFilerExample.begin(), kFilerExample.begin() + 20),
                          {0x04, 0xFF, 0xFF, 0xFF, 0x0F, 0x02, 0x00},
                          ToBytes(std::string_view("\x06\x09pline end", 11))}));
    TPline p(2);
    p.LoadFromStream(s);
    EXPECT_EQ(p.Dimension(), 268435455);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.MinCoords(), nullptr);
    EXPECT_EQ(s.Position(), 38);
}

TEST(Filer, AHugeNameLengthCostsNoMoreThanTheInput) {
    // A 0x0C length of 2^31 - 1 in a short input, of unknown size.
    ProbeStream s(Concat({Bytes(kFilerExample.begin(), kFilerExample.begin() + 18),
                          {0x0C, 0xFF, 0xFF, 0xFF, 0x7F},
                          Bytes(100, 'n')}));
    s.sizeKnown = false;
    TPline p(2);
    ExpectError<EReadError>([&] { p.LoadFromStream(s); }, "Stream read error");
    EXPECT_EQ(s.Position(), 123);
}

} // namespace
} // namespace veska

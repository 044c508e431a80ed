#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Errors.h"
#include "pline/Filer.h"
#include "pline/Plines.h"
#include "pline/Streams.h"
#include "tests/pline/PlineTestUtil.h"

namespace veska {
namespace {

// The same script on a file and on memory: both streams must agree.
TEST(Streams, FileAndMemoryStreamsReadWriteAndSeekAlike) {
    TempDir dir;
    std::unique_ptr<TStream> streams[] = {
        std::make_unique<TFileStream>(dir / "s.bin", TFileMode::Create),
        std::make_unique<TMemoryStream>()};
    for (auto& s : streams) {
        EXPECT_EQ(s->Size(), 0);
        EXPECT_EQ(s->Write("abcdef", 6), 6);
        EXPECT_EQ(s->Position(), 6);
        EXPECT_EQ(s->Seek(-4, TSeekOrigin::Current), 2);
        char buf[8] = {};
        EXPECT_EQ(s->Read(buf, 8), 4);
        EXPECT_EQ(std::string(buf, 4), "cdef");
        EXPECT_EQ(s->Read(buf, 8), 0);
        EXPECT_EQ(s->Seek(-1, TSeekOrigin::Beginning), -1);
        EXPECT_EQ(s->Position(), 6);
        EXPECT_EQ(s->Seek(1, TSeekOrigin::Beginning), 1);
        EXPECT_EQ(s->Write("XY", 2), 2);
        EXPECT_EQ(s->Seek(-2, TSeekOrigin::End), 4);
        EXPECT_EQ(s->Read(buf, 1), 1);
        EXPECT_EQ(s->Position(), 5);
        EXPECT_EQ(s->Size(), 6);
        s->Seek(0, TSeekOrigin::Beginning);
        s->ReadBuffer(buf, 6);
        EXPECT_EQ(std::string(buf, 6), "aXYdef");
        ExpectError<EReadError>([&] { s->ReadBuffer(buf, 1); }, "Stream read error");
    }
    streams[0].reset();
    EXPECT_EQ(ReadFileBytes(dir / "s.bin"), ToBytes("aXYdef"));
}

TEST(Streams, FileStreamsThatCannotOpenSayWhichFile) {
    TempDir dir;
    const std::string missing = dir / "missing.fon";
    const std::string folder = dir.Path().string();
    ExpectError<EFOpenError>([&] { TFileStream s(missing, TFileMode::OpenRead); },
                             "Cannot open file " + missing);
    ExpectError<EFOpenError>([&] { TFileStream s(folder, TFileMode::OpenRead); },
                             "Cannot open file " + folder);
    ExpectError<EFCreateError>([&] { TFileStream s(folder, TFileMode::Create); },
                               "Cannot create file " + folder);
    ExpectError<EFCreateError>([&] { TFileStream s(dir / "no/x", TFileMode::Create); },
                               "Cannot create file " + dir / "no/x");
}

// Records back to back in a file: each load leaves the file just after its record.
TEST(Streams, LoadsFromAFileStopRightAfterTheirRecord) {
    TempDir dir;
    const std::string file =
        dir.Write("two.fon", Concat({kFilerExample, kFilerExample, ToBytes("tail")}));
    TFileStream s(file, TFileMode::OpenRead);
    for (int record = 1; record <= 2; ++record) {
        TPline p(2);
        p.LoadFromStream(s);
        EXPECT_EQ(Vertices(p), kExampleVertices);
        EXPECT_EQ(s.Position(), 67 * record);
    }
    char rest[8];
    EXPECT_EQ(s.Read(rest, 8), 4);
}

TEST(Streams, ReaderStringForms) {
    struct Case {
        Bytes input;
        std::string text;
        std::int64_t position;
    };
    const Case cases[] = {
        {{0x06, 0x00, 'x'}, "", 2},
        {{0x06, 0x02, 'a', 'b', 'x'}, "ab", 4},
        {{0x0C, 0x00, 0x00, 0x00, 0x00, 'x'}, "", 5},
        {{0x0C, 0x02, 0x00, 0x00, 0x00, 'a', 'b', 'x'}, "ab", 7},
        // A negative length reads as an empty string.
        {{0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, "", 5},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.input);
        {
            TReader reader(s);
            EXPECT_EQ(reader.ReadString(), c.text);
        }
        EXPECT_EQ(s.Position(), c.position);
    }
}

// A stream that hands out at most `step` bytes a read, as a pipe or a socket
// may.
class TrickleStream : public TStream {
public:
    TrickleStream(Bytes bytes, std::int32_t step) : inner_(std::move(bytes)), step_(step) {}
    std::int32_t Read(void* buffer, std::int32_t count) override {
        ++reads_;
        return inner_.Read(buffer, std::min(count, step_));
    }
    std::int32_t Write(const void* buffer, std::int32_t count) override {
        return inner_.Write(buffer, count);
    }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
        return inner_.Seek(offset, origin);
    }
    std::int64_t Size() override { return inner_.Size(); }
    int Reads() const { return reads_; }

private:
    TMemoryStream inner_;
    std::int32_t step_;
    int reads_ = 0;
};

// A block larger than the reader's buffer comes whole and in order, after
// what was buffered, and the stream stands just after the last byte handed
// out when the reader goes; a block the stream cannot fill fails as any read
// past the end does.
TEST(Streams, ReaderHandsOutBlocksLargerThanItsBuffer) {
    Bytes bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    struct Case {
        const char* name;
        std::int32_t step; // bytes the stream gives a read
        std::int32_t block;
        bool fails;
    };
    const Case cases[] = {
        {"whole reads", 1000, 50, false},
        {"short reads", 7, 50, false},
        {"to the last byte", 1000, 98, false},
        {"past the end", 1000, 100, true},
        {"past the end, short reads", 7, 120, true},
    };
    for (const Case& c : cases) {
        TrickleStream s(bytes, c.step);
        std::vector<std::uint8_t> block(static_cast<std::size_t>(c.block), 0xEE);
        {
            TReader reader(s, 8);
            const auto next = [&reader] {
                std::uint8_t b = 0;
                reader.Read(&b, 1);
                return b;
            };
            EXPECT_EQ(next(), 0) << c.name;
            if (c.fails) {
                EXPECT_THROW(reader.Read(block.data(), c.block), EReadError) << c.name;
                continue;
            }
            reader.Read(block.data(), c.block);
            for (std::int32_t i = 0; i < c.block; ++i)
                ASSERT_EQ(block[static_cast<std::size_t>(i)], i + 1) << c.name << " byte " << i;
            EXPECT_EQ(next(), c.block + 1) << c.name;
        }
        EXPECT_EQ(s.Position(), c.block + 2) << c.name;
    }
    // The vertices of a font go in one read, not one per buffer's worth.
    TrickleStream whole(bytes, 1000);
    {
        TReader reader(whole, 16);
        std::vector<std::uint8_t> all(bytes.size());
        reader.Read(all.data(), static_cast<std::int32_t>(all.size()));
        EXPECT_EQ(all, bytes);
    }
    EXPECT_EQ(whole.Reads(), 1);
}

} // namespace
} // namespace veska

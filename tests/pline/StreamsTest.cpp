#include <gtest/gtest.h>
#include <memory>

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

} // namespace
} // namespace veska

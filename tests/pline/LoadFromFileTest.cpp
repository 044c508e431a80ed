#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/RegularFile.h"
#include "pline/NamedLoad.h"
#include "pline/Plines.h"
#include "pline/Streams.h"

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include "tests/pline/PlineTestUtil.h"

namespace veska {
namespace {

const Bytes kTextExample = ToBytes("10 20\r\n30.5 -1.25\r\n");

TEST(LoadFromFile, TheExtensionChoosesTheFormat) {
    TempDir dir;
    struct Case {
        const char* name;
        const Bytes& content;
        std::string loadedName; // the obsolete example carries "AB"
    };
    const Case cases[] = {
        {"font.fon", kFilerExample, ""},        {"FONT.FON", kFilerExample, ""},
        {"noextension", kFilerExample, ""},     {"dotted.scn/font", kFilerExample, ""},
        {"dotted.t2d/font", kFilerExample, ""}, {"x.scn.fon", kFilerExample, ""},
        {".hidden", kFilerExample, ""},         {"a.scn", kObsoleteExample, "AB"},
        {"a.SCN", kObsoleteExample, "AB"},      {"b.ScN", kObsoleteExample, "AB"},
        {"c.t2d", kTextExample, "old"},         {"c.T2d", kTextExample, "old"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.Write(c.name, c.content);
        TPline p(3);
        p.Name = "old";
        p.LoadFromFile(file);
        EXPECT_EQ(p.Dimension(), 2) << c.name;
        EXPECT_EQ(Vertices(p), kExampleVertices) << c.name;
        EXPECT_EQ(p.Name, c.loadedName) << c.name;
    }
}

// A file read by the wrong reader fails with that reader's first error, and
// missing files fail as each reader reports them.
TEST(LoadFromFile, FailuresComeFromTheChosenReader) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder.fon");
    struct Case {
        std::string file;
        std::string message;
        const std::type_info& type;
    };
    const Case cases[] = {
        {dir.Write("obsolete.fon", kObsoleteExample), "Invalid property value", typeid(EReadError)},
        {dir.Write("filer.scn", kFilerExample), "TPline.ReadObsoletePline: bad pline format",
         typeid(Exception)},
        {dir.Write("empty.fon", {}), "Stream read error", typeid(EReadError)},
        {dir / "missing.fon", "Cannot open file " + dir / "missing.fon", typeid(EFOpenError)},
        {dir / "folder.fon", "Cannot open file " + dir / "folder.fon", typeid(EFOpenError)},
        {dir / "missing.scn", "File not found", typeid(EInOutError)},
        {dir / "missing.t2d", "Не могу открыть файл " + dir / "missing.t2d", typeid(Exception)},
    };
    for (const Case& c : cases) {
        TPline p(3);
        p.AddValues({7, 8, 9});
        p.Name = "old";
        const Snapshot before(p);
        try {
            p.LoadFromFile(c.file);
            ADD_FAILURE() << c.file;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(typeid(e), c.type) << c.message;
        }
        EXPECT_EQ(Snapshot(p), before) << c.file;
    }
}

// The font is read through the named load: a damaged file says which file
// it is, in the class the reader raised.
TEST(LoadFromFile, ANamedLoadNamesTheFileInEveryErrorOfItsReader) {
    TempDir dir;
    Bytes cut = kFilerExample;
    cut.resize(cut.size() / 2);
    struct Case {
        std::string file;
        std::string message;
        const std::type_info& type;
    };
    const Case cases[] = {
        {dir.Write("veska.fon", {}), dir / "veska.fon" + ": Stream read error", typeid(EReadError)},
        {dir.Write("cut.fon", cut), dir / "cut.fon" + ": Stream read error", typeid(EReadError)},
        {dir.Write("obsolete.fon", kObsoleteExample),
         dir / "obsolete.fon" + ": Invalid property value", typeid(EReadError)},
        {dir.Write("filer.scn", kFilerExample),
         dir / "filer.scn" + ": TPline.ReadObsoletePline: bad pline format", typeid(Exception)},
        // Already named: as the reader says it.
        {dir / "missing.fon", "Cannot open file " + dir / "missing.fon", typeid(EFOpenError)},
    };
    for (const Case& c : cases) {
        TPline p(2);
        try {
            LoadNamedFile(p, c.file);
            ADD_FAILURE() << c.file;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(typeid(e), c.type) << c.message;
        }
    }
    TPline good(3);
    LoadNamedFile(good, dir.Write("good.fon", kFilerExample));
    EXPECT_EQ(Vertices(good), kExampleVertices);
}

// Every polyline file is read by the program's reading rule.
TEST(LoadFromFile, APolylineFileThatIsNoRegularFileOrFarTooLargeIsRefused) {
    TempDir dir;
    struct Case {
        std::string file;
        std::string reason;
    };
    std::vector<Case> cases;
    const std::string large = dir.Write("large.fon", kFilerExample);
    std::filesystem::resize_file(large, kMostDataFileBytes + 1);
    cases.push_back({large, ": larger than 64 MiB"});
#ifndef _WIN32
    // Either would keep the start waiting for good, or reading without end.
    const std::string fifo = dir / "fifo.fon";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo, ": not a regular file (a FIFO)"});
    const std::string zero = dir / "zero.fon";
    std::filesystem::create_symlink("/dev/zero", zero);
    cases.push_back({zero, ": not a regular file (a device)"});
#endif
    for (const Case& c : cases) {
        TPline p(2);
        try {
            LoadNamedFile(p, c.file);
            ADD_FAILURE() << c.file;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + c.file + c.reason);
        }
    }
}

} // namespace
} // namespace veska

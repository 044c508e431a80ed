// plinetool run as a user runs it: the real binary, its output, its exit
// status and the files it leaves.
#include <cstdlib>
#include <gtest/gtest.h>

#include "tests/pline/PlineTestUtil.h"
#include "tests/pline/SocketFile.h"

namespace veska {
namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// Runs plinetool with the arguments (each quoted for the shell) in dir.
ToolRun Plinetool(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = "'" VESKA_BIN_DIR "/plinetool'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    command +=
        " >'" + dir / "stdout" + "' 2>'" + dir / "stderr" + "'; echo $? >'" + dir / "status" + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    ToolRun run;
    const Bytes status = ReadFileBytes(dir / "status");
    run.status = std::atoi(std::string(status.begin(), status.end()).c_str());
    const Bytes out = ReadFileBytes(dir / "stdout"), err = ReadFileBytes(dir / "stderr");
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    for (const char* f : {"stdout", "stderr", "status"})
        std::filesystem::remove(dir / f);
    return run;
}

std::vector<std::string> Listing(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Plinetool, ConvertRoundTripsTheWorkedExamples) {
    TempDir dir;
    const std::string filer = dir.Write("example.fon", kFilerExample);
    const std::string obsolete = dir.Write("example.scn", kObsoleteExample);
    const std::string text = dir.Write("example.t2d", ToBytes("10 20\r\n30.5 -1.25\r\n"));

    ToolRun run = Plinetool(dir, {"convert", filer, dir / "copy.fon"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadFileBytes(dir / "copy.fon"), kFilerExample);

    // The obsolete record becomes the filer record with the name "AB", and
    // back through the library gives the same polyline.
    Bytes withName = kFilerExample;
    withName[19] = 2;
    withName.insert(withName.begin() + 20, {'A', 'B'});
    run = Plinetool(dir, {"convert", obsolete, dir / "fromscn.fon"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFileBytes(dir / "fromscn.fon"), withName);

    run = Plinetool(dir, {"convert", text, dir / "fromt2d"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFileBytes(dir / "fromt2d"), kFilerExample);

    // Converting onto the input itself replaces it whole.
    run = Plinetool(dir, {"convert", obsolete, obsolete});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFileBytes(obsolete), withName);
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"copy.fon", "example.fon", "example.scn",
                                                      "example.t2d", "fromscn.fon", "fromt2d"}));
}

TEST(Plinetool, DumpPrintsTheFieldsAndEveryCoordinateExactly) {
    TempDir dir;
    ToolRun run = Plinetool(dir, {"dump", dir.Write("example.scn", kObsoleteExample)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Tag: 0\nName: AB\nDimension: 2\nCount: 2\n10 20\n30.5 -1.25\n");

    run = Plinetool(dir, {"dump", dir.Write("fine.t2d", ToBytes("0.1 -1e-300\r\n1e300 -0\r\n"))});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Tag: 0\nName: \nDimension: 2\nCount: 2\n"
                       "0.10000000000000001 -1e-300\n1.0000000000000001e+300 -0\n");
}

TEST(Plinetool, ErrorsPrintTheMessageAloneAndLeaveNoFile) {
    TempDir dir;
    const std::string bad = dir.Write("bad.fon", kObsoleteExample);
    const std::string good = dir.Write("good.fon", kFilerExample);
    const std::string kept = dir.Write("kept.fon", ToBytes("old content"));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"dump", dir / "missing.fon"}, "Cannot open file " + dir / "missing.fon" + "\n"},
        {{"dump", bad}, "Invalid property value\n"},
        {{"convert", bad, dir / "out.fon"}, "Invalid property value\n"},
        {{"convert", bad, kept}, "Invalid property value\n"},
        {{"convert", dir / "missing.scn", dir / "out.fon"}, "File not found\n"},
        {{"convert", good, dir / "no/such/folder/out.fon"},
         "Cannot create \"" + dir / "no/such/folder/out.fon"},
        {{"convert", good, dir.Path().string()}, "Cannot write \"" + dir.Path().string() + "\""},
        {{}, "usage: plinetool dump FILE | plinetool convert IN OUT\n"},
        {{"dump"}, "usage: plinetool dump FILE | plinetool convert IN OUT\n"},
        {{"convert", good}, "usage: plinetool dump FILE | plinetool convert IN OUT\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Plinetool(dir, c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The temporary name is random: compare up to it.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(Listing(dir), (std::vector<std::string>{"bad.fon", "good.fon", "kept.fon"}));
    }
    EXPECT_EQ(ReadFileBytes(kept), ToBytes("old content"));
}

TEST(Plinetool, ATextFileThatCannotBeOpenedIsAnError) {
    TempDir dir;
    const std::string name = dir / "socket.t2d";
    const SocketFile socket(name);
    for (const auto& args : {std::vector<std::string>{"dump", name},
                             std::vector<std::string>{"convert", name, dir / "out.fon"}}) {
        const ToolRun run = Plinetool(dir, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Не могу открыть файл\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.fon"));
}

} // namespace
} // namespace veska

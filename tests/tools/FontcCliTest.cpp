// fontc as the build runs it: a malformed source stops it with a message
// that names the file and line, and leaves no font behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct FontcResult {
    int status;
    std::string output;
};

FontcResult RunFontc(const fs::path& sources, const fs::path& output) {
    const std::string command = "\"" + std::string(VESKA_BIN_DIR) + "/fontc\" \"" +
                                sources.string() + "\" \"" + output.string() + "\" 2>&1";
    FontcResult run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe))
        run.output += buf;
    run.status = pclose(pipe);
    return run;
}

TEST(FontcProgram, MalformedSourceFailsWithItsFileAndLineAndWritesNothing) {
    const veska::test::TempFolder folder("fontc");
    const fs::path& dir = folder.Path();
    fs::create_directories(dir / "glyphs");
    std::ofstream(dir / "glyphs" / "097.glyph") << "code 97\ncurve 0,6 3,9\n";
    std::ofstream(dir / "glyphs" / "098.glyph") << "code 98\ncurve 0,6 3;9\n";
    FontcResult run = RunFontc(dir, dir / "out.fon");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("098.glyph:2: expected a point x,y but found \"3;9\""),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir / "out.fon"));

    std::ofstream(dir / "glyphs" / "098.glyph") << "code 98\ncurve 0,6 3,9\n";
    run = RunFontc(dir, dir / "out.fon");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir / "out.fon"));
}

} // namespace

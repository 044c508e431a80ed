// The pen's choice beside the settings record: where it lives, what a file
// says and what it does not, the round trip, and a write that never leaves
// half a file.
#include "settings/PenChoice.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "TestFiles.h"
#include "base/Errors.h"

namespace veska::test {
namespace {

TEST(PenChoice, LivesBesideTheSettingsFileWithItsOwnExtension) {
    EXPECT_EQ(PenChoiceFile("/home/u/.config/veska/veska.cfg"),
              std::filesystem::path("/home/u/.config/veska/veska.pen"));
    EXPECT_EQ(PenChoiceFile("C:/Windows/VESKA.cfg"), std::filesystem::path("C:/Windows/VESKA.pen"));
    EXPECT_EQ(PenChoiceFile("dir/veska"), std::filesystem::path("dir/veska.pen"));
}

TEST(PenChoice, AMissingFileMeansTheDefault) {
    TempFolder folder("pen");
    EXPECT_EQ(ReadPenChoice(folder.Path() / "veska.pen"), kDefaultPen);
    EXPECT_EQ(kDefaultPen, PenKind::Shaded);
}

struct FileCase {
    std::string Bytes;
    PenKind Read;
};

TEST(PenChoice, AFileSaysAPenOnlyByItsWordAnythingElseIsTheDefault) {
    const std::vector<FileCase> cases = {
        {"even", PenKind::Even},
        {"even\n", PenKind::Even},
        {"EVEN\r\n", PenKind::Even},
        {"  Even \t\n\n", PenKind::Even},
        {"shaded\n", PenKind::Shaded},
        // Not a choice: the default.
        {"", kDefaultPen},
        {"\n", kDefaultPen},
        {"thick\n", kDefaultPen},
        {"even shaded\n", kDefaultPen},
        {"eve\n", kDefaultPen},
        {"evenly\n", kDefaultPen},
        {std::string("even\0", 5), kDefaultPen},
        {"even" + std::string(100, ' '), kDefaultPen},
        // What an editor may put in front of a word.
        {std::string("\xEF\xBB\xBF") + "even", PenKind::Even},
    };
    TempFolder folder("pen");
    const std::filesystem::path file = folder.Path() / "veska.pen";
    for (const FileCase& c : cases) {
        WriteBytes(file, c.Bytes);
        EXPECT_EQ(ReadPenChoice(file), c.Read) << "'" << c.Bytes << "'";
    }
    // A folder where the file should be is no choice either.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(ReadPenChoice(file), kDefaultPen);
#ifndef _WIN32
    // Nor is a pipe, which a plain read would wait on for good.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(ReadPenChoice(file), kDefaultPen);
#endif
}

TEST(PenChoice, WhatIsWrittenIsReadBack) {
    TempFolder folder("pen");
    const std::filesystem::path file = folder.Path() / "veska.pen";
    for (const PenKind pen : {PenKind::Even, PenKind::Shaded, PenKind::Even}) {
        WritePenChoice(file, pen);
        EXPECT_EQ(ReadPenChoice(file), pen);
        EXPECT_EQ(ReadBytes(file), std::string(PenName(pen)) + "\n");
        EXPECT_EQ(ParsePenName(PenName(pen)), pen);
    }
}

TEST(PenChoice, AFailedWriteLeavesTheOldChoiceWhole) {
    TempFolder folder("pen");
    const std::filesystem::path file = folder.Path() / "veska.pen";
    for (const SafeWriteStep step : AllSafeWriteSteps()) {
        WritePenChoice(file, PenKind::Even);
        {
            FaultAt fault(step);
            EXPECT_THROW(WritePenChoice(file, PenKind::Shaded), EInOutError)
                << static_cast<int>(step);
        }
        EXPECT_EQ(ReadBytes(file), "even\n") << static_cast<int>(step);
        EXPECT_EQ(ReadPenChoice(file), PenKind::Even);
    }
    // Nothing but the file itself is left in the folder.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace veska::test

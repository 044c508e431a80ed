// The pen's and the hand's choice beside the settings record: where it
// lives, what a file says and what it does not (a file of earlier versions,
// one pen's word, among them), the round trip, and a write that never leaves
// half a file.
#include "settings/PenChoice.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ReadPenChoice(folder.Path() / "veska.pen"), PenChoice{});
    EXPECT_EQ(kDefaultPen, PenKind::Shaded);
    EXPECT_EQ(kDefaultHand, HandKind::Natural);
}

struct FileCase {
    std::string Bytes;
    PenChoice Read;
};

TEST(PenChoice, AFileSaysAPenAndAHandOnlyByTheirWordsAnythingElseIsTheDefault) {
    constexpr HandKind kHand = kDefaultHand;
    const std::vector<FileCase> cases = {
        // As earlier versions wrote it: the pen alone, the default hand.
        {"even", {PenKind::Even, kHand}},
        {"even\n", {PenKind::Even, kHand}},
        {"EVEN\r\n", {PenKind::Even, kHand}},
        {"  Even \t\n\n", {PenKind::Even, kHand}},
        {"shaded\n", {PenKind::Shaded, kHand}},
        // Both, a line each, in either order; or the hand alone.
        {"even\nclassic\n", {PenKind::Even, HandKind::Classic}},
        {"Classic\r\neven", {PenKind::Even, HandKind::Classic}},
        {"shaded\n\nnatural\n", {PenKind::Shaded, HandKind::Natural}},
        {"classic\n", {kDefaultPen, HandKind::Classic}},
        // Not a choice: the defaults.
        {"", {}},
        {"\n", {}},
        {"thick\n", {}},
        {"even shaded\n", {}},
        {"even\nshaded\n", {}},
        {"classic\nnatural\n", {}},
        {"even classic\n", {}},
        {"even\nclassic\nround\n", {}},
        {"eve\n", {}},
        {"evenly\n", {}},
        {std::string("even\0", 5), {}},
        {"even" + std::string(100, ' '), {}},
        // What an editor may put in front of a word.
        {std::string("\xEF\xBB\xBF") + "even", {PenKind::Even, kHand}},
        {std::string("\xEF\xBB\xBF") + "classic\neven\n", {PenKind::Even, HandKind::Classic}},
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
    EXPECT_EQ(ReadPenChoice(file), PenChoice{});
}

TEST(PenChoice, WhatIsWrittenIsReadBack) {
    TempFolder folder("pen");
    const std::filesystem::path file = folder.Path() / "veska.pen";
    for (const PenKind pen : {PenKind::Even, PenKind::Shaded, PenKind::Even})
        for (const HandKind hand : {HandKind::Classic, HandKind::Natural}) {
            WritePenChoice(file, {pen, hand});
            EXPECT_EQ(ReadPenChoice(file), (PenChoice{pen, hand}));
            EXPECT_EQ(ReadBytes(file), std::string(PenName(pen)) + "\n" + HandName(hand) + "\n");
            EXPECT_EQ(ParsePenName(PenName(pen)), pen);
            EXPECT_EQ(ParseHandName(HandName(hand)), hand);
        }
}

TEST(PenChoice, AFailedWriteLeavesTheOldChoiceWhole) {
    TempFolder folder("pen");
    const std::filesystem::path file = folder.Path() / "veska.pen";
    for (const SafeWriteStep step : AllSafeWriteSteps()) {
        WritePenChoice(file, {PenKind::Even, HandKind::Classic});
        {
            FaultAt fault(step);
            EXPECT_THROW(WritePenChoice(file, {PenKind::Shaded, HandKind::Natural}), EInOutError)
                << static_cast<int>(step);
        }
        EXPECT_EQ(ReadBytes(file), "even\nclassic\n") << static_cast<int>(step);
        EXPECT_EQ(ReadPenChoice(file), (PenChoice{PenKind::Even, HandKind::Classic}));
    }
    // Nothing but the file itself is left in the folder.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace veska::test

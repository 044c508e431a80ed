#include "settings/PoemFile.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "base/RegularFile.h"
#include "settings/FilePaths.h"

namespace veska {
namespace {

using test::FaultAt;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const PoemList kPlaceholder = {{"List is Empty"}};

class PoemFileTest : public ::testing::Test {
protected:
    TempFolder dir{"settings"};
    std::filesystem::path pms = dir / "veska.pms";
};

TEST_F(PoemFileTest, MissingCollectionIsCreatedEmpty) {
    PoemList list;
    LoadPoemList(list, pms);
    EXPECT_EQ(list, kPlaceholder);
    EXPECT_EQ(ReadBytes(pms), "");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"veska.pms"});
}

TEST_F(PoemFileTest, EmptyOrSeparatorOnlyCollectionGivesThePlaceholder) {
    for (std::string bytes : {"", "~next part~\r\n~next part~\r\n",
                              "\x1A"
                              "A\r\n"}) {
        WriteBytes(pms, bytes);
        PoemList list;
        LoadPoemList(list, pms);
        EXPECT_EQ(list, kPlaceholder) << testing::PrintToString(bytes);
        EXPECT_EQ(ReadBytes(pms), bytes);
    }
}

TEST_F(PoemFileTest, LoadTurnsEmptyLinesIntoSpacesAndKeepsTheLastLineAsItIs) {
    WriteBytes(pms, "A\r\n\r\nB\r\n~next part~\r\nC\r\n");
    PoemList list;
    LoadPoemList(list, pms);
    EXPECT_EQ(list, (PoemList{{"A", " ", "B"}, {"C"}}));
}

TEST_F(PoemFileTest, CollectionThatCannotBeReadIsLeftAlone) {
    // A folder of the collection's name exists but holds no poems to read.
    std::filesystem::create_directory(pms);
    WriteBytes(pms / "inside", "kept");
    PoemList list;
    LoadPoemList(list, pms);
    EXPECT_EQ(list, kPlaceholder);
    EXPECT_TRUE(std::filesystem::is_directory(pms));
    EXPECT_EQ(ReadBytes(pms / "inside"), "kept");
}

TEST_F(PoemFileTest, CollectionWithoutReadPermissionIsNotRecreated) {
    const std::string poems = "A\r\n~next part~\r\n";
    WriteBytes(pms, poems);
    namespace fs = std::filesystem;
    fs::permissions(pms, fs::perms::none);
    bool ignored = test::PermissionsIgnored(pms);
    if (!ignored) {
        PoemList list;
        LoadPoemList(list, pms);
        EXPECT_EQ(list, kPlaceholder);
    }
    fs::permissions(pms, fs::perms::owner_read | fs::perms::owner_write);
    if (ignored) GTEST_SKIP() << "this process reads files whatever their permissions";
    EXPECT_EQ(ReadBytes(pms), poems);
}

TEST_F(PoemFileTest, LoadSaysWhetherTheFileWasReadWhole) {
    const std::string three = "A\r\n~next part~\r\nB\r\nB2\r\n~next part~\r\nC\r\n~next part~\r\n";
    struct Case {
        std::optional<std::size_t> failAfter;
        PoemList poems;
        bool whole;
    };
    const Case cases[] = {
        {std::nullopt, {{"A"}, {"B", "B2"}, {"C"}}, true},
        {three.size(), {{"A"}, {"B", "B2"}, {"C"}}, false}, // the error came at the very end
        {17, {{"A"}}, false},                               // inside the second poem
        {0, {}, false},
    };
    for (const Case& c : cases) {
        WriteBytes(pms, three);
        SetCollectionReadFault(c.failAfter);
        PoemList list;
        const CollectionLoad load = LoadPoemList(list, pms);
        SetCollectionReadFault(std::nullopt);
        EXPECT_EQ(load.whole, c.whole) << c.failAfter.value_or(-1);
        EXPECT_EQ(load.poemsRead, c.poems.size()) << c.failAfter.value_or(-1);
        EXPECT_EQ(list, c.poems.empty() ? kPlaceholder : c.poems) << c.failAfter.value_or(-1);
        EXPECT_EQ(ReadBytes(pms), three);
    }

    std::filesystem::remove(pms);
    PoemList created;
    EXPECT_TRUE(LoadPoemList(created, pms).whole);
    std::filesystem::remove(pms);
    std::filesystem::create_directory(pms);
    PoemList folder;
    EXPECT_FALSE(LoadPoemList(folder, pms).whole);
}

TEST_F(PoemFileTest, CollectionThatCannotBeCreatedIsAnInputOutputError) {
    WriteBytes(dir / "file", "x");
    PoemList list;
    EXPECT_THROW(LoadPoemList(list, dir / "file" / "veska.pms"), EInOutError);
}

TEST_F(PoemFileTest, SaveWritesTheCollectionFormatAndLoadsBack) {
    WriteBytes(pms, "old content that is longer than the new one\r\n~next part~\r\n");
    PoemList list = {{"A", "B"}, {"C"}, {}};
    SavePoemList(list, pms);
    EXPECT_EQ(ReadBytes(pms), "A\r\nB\r\n~next part~\r\nC\r\n~next part~\r\n~next part~\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"veska.pms"});
    PoemList back;
    LoadPoemList(back, pms);
    EXPECT_EQ(back, (PoemList{{"A", "B"}, {"C"}}));

    SavePoemList({}, pms);
    EXPECT_EQ(ReadBytes(pms), "");
}

TEST_F(PoemFileTest, FailedSaveAtAnyStepLeavesTheOldCollection) {
    const std::string old = "Old\r\n~next part~\r\n";
    PoemList list = {{"New", "poem"}};
    for (SafeWriteStep step : test::AllSafeWriteSteps()) {
        WriteBytes(pms, old);
        bool created = true;
        bool failed = false;
        try {
            FaultAt fault(step);
            SavePoemList(list, pms);
        } catch (const EWriteFileError& e) {
            failed = true;
            created = false;
            EXPECT_STREQ(e.what(), "Write file error.");
        } catch (const EInOutError&) {
            failed = true;
        }
        EXPECT_TRUE(failed) << static_cast<int>(step);
        EXPECT_EQ(created, !test::IsCreateStep(step)) << static_cast<int>(step);
        EXPECT_EQ(ReadBytes(pms), old) << static_cast<int>(step);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"veska.pms"}) << static_cast<int>(step);
    }
    SavePoemList(list, pms);
    EXPECT_EQ(ReadBytes(pms), "New\r\npoem\r\n~next part~\r\n");
}

TEST_F(PoemFileTest, TargetThatCannotBeWrittenIsAWriteFileError) {
    std::filesystem::create_directory(pms);
    EXPECT_THROW(SavePoemList({{"A"}}, pms), EWriteFileError);
    EXPECT_TRUE(std::filesystem::is_directory(pms));
    EXPECT_THROW(SavePoemList({{"A"}}, dir / "missing" / "x.pms"), EWriteFileError);
}

TEST_F(PoemFileTest, InstallKeepsEmptyLinesAndAddsNoPlaceholder) {
    WriteBytes(pms, "A\r\n\r\nB\r\n~next part~\r\n");
    const CollectionBytes bytes = ReadCollectionFile(pms);
    PoemList list = {{"Existing"}};
    InstallPoems(bytes, list);
    EXPECT_EQ(list, (PoemList{{"Existing"}, {"A", "", "B"}}));

    PoemList empty;
    InstallPoems(CollectionBytes{"~next part~\r\n", false}, empty);
    EXPECT_TRUE(empty.empty());

    // Saved by the editor and loaded by the saver, an empty line becomes a space.
    SavePoemList(list, pms);
    PoemList loaded;
    LoadPoemList(loaded, pms);
    EXPECT_EQ(loaded, (PoemList{{"Existing"}, {"A", " ", "B"}}));
}

TEST_F(PoemFileTest, InstallAfterAReadErrorReportsItAndKeepsFinishedPoems) {
    PoemList list;
    EXPECT_THROW(InstallPoems(CollectionBytes{"A\r\n~next part~\r\nB\r\n", true}, list),
                 EInOutError);
    EXPECT_EQ(list, (PoemList{{"A"}}));
}

TEST_F(PoemFileTest, UnopenableFileHasNoBytes) {
    try {
        ReadCollectionFile(dir / "missing.pms");
        ADD_FAILURE() << "a missing file was read";
    } catch (const EFileRefused& e) {
        EXPECT_EQ(e.Why(), FileRefusal::Missing);
        EXPECT_NE(std::string(e.what()).find("missing.pms"), std::string::npos) << e.what();
    }
}

TEST(FilePaths, ExtensionOfTheExecutableIsReplaced) {
    namespace fs = std::filesystem;
    struct Case {
        fs::path exe;
        fs::path cfg;
    } cases[] = {{"/opt/veska/veska", "/opt/veska/veska.cfg"},
                 {"/opt/veska/VESKA.SCR", "/opt/veska/VESKA.cfg"},
                 {"/opt/v.1/veska", "/opt/v.1/veska.cfg"},
                 {"/opt/veska/veska.x.scr", "/opt/veska/veska.x.cfg"},
                 {"veska.scr", "veska.cfg"}};
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceExtension(c.exe, ".cfg"), c.cfg) << c.exe;
}

} // namespace
} // namespace veska

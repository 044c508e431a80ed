#include "settings/PoemFile.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include <functional>
#ifndef _WIN32
#include <sys/stat.h>
#endif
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

TEST_F(PoemFileTest, ACollectionFarLargerThanAnyIsRefusedUnreadAndUntouched) {
    // Sparse where the system allows: the size is what counts.
    WriteBytes(pms, "A\r\n");
    std::filesystem::resize_file(pms, kMostDataFileBytes + 1);
    PoemList list;
    const CollectionLoad load = LoadPoemList(list, pms);
    EXPECT_FALSE(load.whole);
    EXPECT_NE(load.problem.find("veska.pms"), std::string::npos) << load.problem;
    EXPECT_NE(load.problem.find("larger than 64 MiB"), std::string::npos) << load.problem;
    EXPECT_EQ(list, kPlaceholder);
    EXPECT_EQ(std::filesystem::file_size(pms), kMostDataFileBytes + 1);
    PoemList chosen;
    EXPECT_THROW(LoadChosenPoemList(chosen, pms), EFOpenError);
}

#ifndef _WIN32
TEST_F(PoemFileTest, APipeOrADeviceAsTheCollectionIsRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "(a FIFO)"},
        {"endless", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "(a device)"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(pms);
        c.make(pms);
        PoemList list;
        const CollectionLoad load = LoadPoemList(list, pms);
        EXPECT_FALSE(load.whole) << c.name;
        EXPECT_NE(load.problem.find(c.reason), std::string::npos) << load.problem;
        EXPECT_EQ(list, kPlaceholder) << c.name;
        EXPECT_FALSE(std::filesystem::is_regular_file(pms)) << c.name;
        const std::vector<std::string> warnings = CollectionWarnings(load, pms, list);
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(pms.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    }
}
#endif

TEST_F(PoemFileTest, ACollectionIsWrittenBackInTheFormItCameIn) {
    const std::string utf8 = "\xD0\x96\xD1\x83\xD0\xBA\n\n~next part~\nB\n~next part~\n"; // "Жук"
    WriteBytes(pms, utf8);
    PoemList list;
    const CollectionLoad load = LoadPoemList(list, pms);
    EXPECT_TRUE(load.Exact());
    EXPECT_EQ(list, (PoemList{{"\xC6\xF3\xEA", " "}, {"B"}}));
    EXPECT_EQ(load.form, (CollectionForm{TextEncoding::Utf8, LineEnd::Lf}));
    list[1][0] = "C";
    SavePoemList(list, pms, load.form);
    EXPECT_EQ(ReadBytes(pms), "\xD0\x96\xD1\x83\xD0\xBA\n \n~next part~\nC\n~next part~\n");
}

TEST_F(PoemFileTest, WhatALoadLacksOrCannotShowIsToldNamingTheFileAndThePoem) {
    const std::string longLine(5000, 'w');
    struct Case {
        const char* name;
        std::string bytes;
        bool exact;
        std::vector<std::string> says; // in the warnings, in order
    };
    const Case cases[] = {
        {"a clean collection", "A\r\n~next part~\r\n", true, {}},
        {"an empty file", "", true, {"veska.pms", "is empty", "List is Empty"}},
        {"separators only",
         "~next part~\r\n~next part~\r\n",
         true,
         {"holds no poem in its 26 bytes", "List is Empty"}},
        {"NUL bytes",
         std::string(200, '\0'),
         true,
         {"holds 200 NUL bytes", "holds 1 poem but not one character to write"}},
        {"spaces alone",
         "  \r\n\t\r\n~next part~\r\n",
         true,
         {"holds 1 poem but not one character to write"}},
        {"text after a byte 26",
         "A\r\n\x1A"
         "B\r\n~next part~\r\n",
         false,
         {"byte 26", "offset 3", "the 16 bytes after it are not read"}},
        {"characters Windows-1251 lacks",
         "\xE6\x97\xA5\xE6\x9C\xAC\n",
         false,
         {"UTF-8", "2 characters", "\"?\""}},
        {"a line too long",
         "First\r\n" + longLine + "\r\n~next part~\r\n",
         false,
         {"1 line longer than 4096 characters cut", "poem 1 \"First\""}},
    };
    for (const Case& c : cases) {
        WriteBytes(pms, c.bytes);
        PoemList list;
        const CollectionLoad load = LoadPoemList(list, pms);
        EXPECT_EQ(load.Exact(), c.exact) << c.name;
        const std::vector<std::string> warnings = CollectionWarnings(load, pms, list);
        std::string said;
        for (const std::string& warning : warnings) {
            EXPECT_NE(warning.find(pms.string()), std::string::npos) << warning;
            said += warning + "\n";
        }
        if (c.says.empty()) {
            EXPECT_EQ(said, "") << c.name;
        }
        std::size_t at = 0;
        for (const std::string& part : c.says) {
            at = said.find(part, at);
            EXPECT_NE(at, std::string::npos) << c.name << ": no \"" << part << "\" in " << said;
        }
        EXPECT_EQ(ReadBytes(pms), c.bytes) << c.name;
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

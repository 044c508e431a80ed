// Browsing, editing, adding, deleting, installing and saving poems.
#include "DialogFixture.h"

#include "base/CodePage.h"
#include "settings/PoemFile.h"
#include "settings/dialog/ParsTexts.h"

namespace veska::test {
namespace {

using enum ParsControl;
using Lines = std::vector<std::string>;

TEST_F(DialogTest, PreviousAtTheFirstAndNextAtTheLastStoreTheMemoAndStay) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 0);
    view.captions[Label6] = "stale";
    view.memo = "one edited";
    f.SpeedButton6Click();
    EXPECT_EQ(f.PoemIndex(), 0);
    EXPECT_EQ(f.Poems()[0], Lines{"one edited"});
    EXPECT_EQ(Counters(), std::make_pair(std::string("3"), std::string("1")));

    f.SpeedButton7Click();
    f.SpeedButton7Click();
    EXPECT_EQ(view.memo, "three");
    EXPECT_EQ(view.selected, 2);
    view.memo = "three edited";
    view.captions[Label6] = "stale";
    f.SpeedButton7Click();
    EXPECT_EQ(f.PoemIndex(), 2);
    EXPECT_EQ(f.Poems()[2], Lines{"three edited"});
    EXPECT_EQ(Counters().second, "3");
}

TEST_F(DialogTest, PreviousAndNextStepOneAndSelectThePoem) {
    auto& f = OpenWithPoems({{"one"}, {"two", "2b"}, {"three"}}, 2);
    f.SpeedButton6Click();
    EXPECT_EQ(f.PoemIndex(), 1);
    EXPECT_EQ(view.selected, 1);
    EXPECT_EQ(view.comboText, "two");
    EXPECT_EQ(view.memo, "two\n2b");
    EXPECT_EQ(Counters().second, "2");
}

TEST_F(DialogTest, ChoosingAPoemStoresTheShownOneFirst) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 0);
    view.memo = "one\nmore";
    f.PoemChosen(2);
    EXPECT_EQ(f.Poems()[0], (Lines{"one", "more"}));
    EXPECT_EQ(view.memo, "three");
    EXPECT_EQ(Counters().second, "3");
}

TEST_F(DialogTest, TypingIntoTheChooserShowsTheFirstPoem) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 2);
    f.PoemTitleTyped("tw");
    EXPECT_EQ(f.PoemIndex(), 0);
    EXPECT_EQ(view.memo, "one");
    EXPECT_EQ(f.PoemComboText(), "tw");
    EXPECT_EQ(Counters().second, "1");
}

TEST_F(DialogTest, DeleteOfTheMiddleOfThreeShowsTheFormerThird) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 1);
    view.memo = "not stored";
    f.SpeedButton4Click();
    EXPECT_EQ(PoemsFirstLines(), (Lines{"one", "three"}));
    EXPECT_EQ(view.items, (Lines{"one", "three"}));
    EXPECT_EQ(view.memo, "three");
    EXPECT_EQ(view.selected, 1);
    EXPECT_EQ(Counters(), std::make_pair(std::string("2"), std::string("2")));
}

TEST_F(DialogTest, DeleteOfTheLastShowsTheNewLast) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 2);
    f.SpeedButton4Click();
    EXPECT_EQ(PoemsFirstLines(), (Lines{"one", "two"}));
    EXPECT_EQ(view.memo, "two");
    EXPECT_EQ(Counters(), std::make_pair(std::string("2"), std::string("2")));
}

TEST_F(DialogTest, DeleteOfTheOnlyPoemLeavesOneEmptyPoemThatReloadsAsThePlaceholder) {
    auto& f = OpenWithPoems({{"only", "poem"}});
    f.SpeedButton4Click();
    ASSERT_EQ(f.Poems().size(), 1u);
    EXPECT_TRUE(f.Poems()[0].empty());
    EXPECT_EQ(view.items, Lines{""});
    EXPECT_EQ(view.memo, "");
    EXPECT_EQ(Counters(), std::make_pair(std::string("1"), std::string("1")));

    f.BitBtn2Click();
    f.FormClose();
    EXPECT_EQ(ReadBytes(paths.collectionFile), "~next part~\r\n");
    FakeParsView again;
    TParsForm reopened(again, paths);
    reopened.FormCreate();
    EXPECT_EQ(again.items, Lines{"List is Empty"});
    EXPECT_EQ(again.memo, "List is Empty");
}

TEST_F(DialogTest, AddBlankAndTypeATitle) {
    auto& f = OpenWithPoems({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}, 1);
    view.memo = "b edited";
    f.SpeedButton2Click();
    EXPECT_EQ(f.Poems()[1], Lines{"b edited"});
    EXPECT_EQ(Counters(), std::make_pair(std::string("6"), std::string("6")));
    EXPECT_EQ(view.memo, "");
    EXPECT_EQ(view.items.back(), " ");
    EXPECT_EQ(view.selected, 5);

    view.memo = "A new title";
    f.MemoChange();
    EXPECT_EQ(view.items[5], "A new title");
    EXPECT_EQ(view.comboText, "A new title");
    EXPECT_EQ(view.selected, 5);
    EXPECT_TRUE(f.Poems()[5].empty()); // the list learns it at the next store
}

TEST_F(DialogTest, BlankPoemLeftEmptyKeepsItsSpaceItemAndIsGoneAfterReload) {
    auto& f = OpenWithPoems({{"a"}, {"b"}});
    f.SpeedButton2Click();
    f.SpeedButton6Click();
    EXPECT_TRUE(f.Poems()[2].empty());
    EXPECT_EQ(view.items, (Lines{"a", "b", " "}));
    f.BitBtn2Click();
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"a"}, {"b"}, {}}));
    FakeParsView again;
    TParsForm reopened(again, paths);
    reopened.FormCreate();
    EXPECT_EQ(again.items, (Lines{"a", "b"}));
}

TEST_F(DialogTest, MemoRuleRenamesTheSelectedItemOnly) {
    auto& f = OpenWithPoems({{"one"}, {"two"}}, 0);
    view.memo = "uno\nline";
    f.MemoKeyUp();
    EXPECT_EQ(view.items, (Lines{"uno", "two"}));
    EXPECT_EQ(view.comboText, "uno");
    EXPECT_EQ(f.Poems()[0], Lines{"one"});
    f.SpeedButton7Click();
    EXPECT_EQ(f.Poems()[0], (Lines{"uno", "line"}));

    // With no selection (a title typed) the memo renames nothing.
    f.PoemTitleTyped("x");
    view.memo = "changed";
    f.MemoKeyUp();
    EXPECT_EQ(view.items, (Lines{"uno", "two"}));
    // Emptying the memo gives the item an empty title.
    f.PoemChosen(1);
    view.memo = "";
    f.MemoKeyUp();
    EXPECT_EQ(view.items[1], "");
}

TEST_F(DialogTest, CharactersLostInEncodingAreReportedOncePerSession) {
    auto& f = OpenWithPoems({{"one"}, {"two"}});
    view.memoLost = true;
    view.memo = "?";
    f.MemoKeyUp();
    f.MemoKeyUp();
    f.SpeedButton7Click();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], ParsTexts().lostCharsRussian);
}

TEST_F(DialogTest, TypedLinesTheFileCouldNotGiveBackAreLeftOutAndReportedOnce) {
    auto& f = OpenWithPoems({{"one"}, {"two"}});
    f.Button1Click();
    view.memo = "first\n~next part~\nsec\x1A"
                "ond";
    f.SpeedButton7Click();
    view.memo = "two\n~next part~";
    f.BitBtn2Click();
    EXPECT_EQ(f.Poems(), (PoemList{{"first", "second"}, {"two"}}));
    EXPECT_EQ(view.messages,
              Lines{"A poem line cannot be \"~next part~\", which separates the poems in the "
                    "collection file, nor hold the character with code 26, which ends the file. "
                    "Such lines and characters were left out."});
    // The file gives back exactly what the dialog holds.
    PoemList back;
    LoadPoemList(back, paths.collectionFile);
    EXPECT_EQ(back, f.Poems());
}

class InstallTest : public DialogTest {
protected:
    std::filesystem::path Source(const std::string& bytes) {
        auto file = dir / "other.pms";
        WriteBytes(file, bytes);
        return file;
    }
};

TEST_F(InstallTest, NoAppendsTheFilesPoemsAndKeepsThePoemOnShow) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 1);
    view.openResults = {Source(Collection({{"four", "", "4c"}, {"five"}}))};
    view.answers = {DialogAnswer::No};
    f.SpeedButton8Click();
    EXPECT_EQ(view.questions, Lines{Utf8ToCp1251("Очистить перед считыванием список стихов?")});
    EXPECT_EQ(PoemsFirstLines(), (Lines{"one", "two", "three", "four", "five"}));
    EXPECT_EQ(f.Poems()[3], (Lines{"four", "", "4c"})); // empty lines stay empty
    EXPECT_EQ(view.items.size(), 5u);
    EXPECT_EQ(view.memo, "two");
    EXPECT_EQ(view.selected, 1);
    EXPECT_EQ(Counters(), std::make_pair(std::string("5"), std::string("2")));
    EXPECT_EQ(f.LastDir(), dir);
}

TEST_F(InstallTest, YesReplacesTheListAndShowsTheFirstPoemWithNoSelection) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 2);
    f.Button1Click(); // English messages from now on
    view.openResults = {
        Source("~next part~\r\nfour\r\n\r\n4c\r\n~next part~\r\n~next part~\r\nfive")};
    view.answers = {DialogAnswer::Yes};
    f.SpeedButton8Click();
    EXPECT_EQ(view.questions, Lines{"Do you want to clear list of poems before installing?"});
    EXPECT_EQ(f.Poems(), (PoemList{{"four", "", "4c"}, {"five"}}));
    EXPECT_EQ(view.items, (Lines{"four", "five"}));
    EXPECT_EQ(view.selected, -1);
    EXPECT_EQ(view.memo, "four\n\n4c");
    EXPECT_EQ(Counters(), std::make_pair(std::string("2"), std::string("1")));

    // The empty line is saved empty; the next load makes it one space.
    f.BitBtn2Click();
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"four", "", "4c"}, {"five"}}));
}

TEST_F(InstallTest, YesFromAFileWithoutPoemsLeavesThePlaceholder) {
    auto& f = OpenWithPoems({{"one"}, {"two"}});
    view.openResults = {Source("~next part~\r\n~next part~\r\n")};
    view.answers = {DialogAnswer::Yes};
    f.SpeedButton8Click();
    EXPECT_EQ(f.Poems(), (PoemList{{"List is Empty"}}));
    EXPECT_EQ(view.items, Lines{"List is Empty"});
    EXPECT_EQ(view.memo, "List is Empty");
    EXPECT_EQ(Counters(), std::make_pair(std::string("1"), std::string("1")));
    // Every editing command still works on it.
    f.SpeedButton7Click();
    f.SpeedButton4Click();
    f.SpeedButton2Click();
    EXPECT_EQ(Counters(), std::make_pair(std::string("2"), std::string("2")));
}

TEST_F(InstallTest, CancelChangesNothingAndLeavesTheCounters) {
    auto& f = OpenWithPoems({{"one"}, {"two"}}, 1);
    view.captions[Label4] = "untouched";
    view.openResults = {Source(Collection({{"three"}}))};
    view.answers = {DialogAnswer::Cancel};
    f.SpeedButton8Click();
    EXPECT_EQ(PoemsFirstLines(), (Lines{"one", "two"}));
    EXPECT_EQ(view.captions[Label4], "untouched");
    EXPECT_EQ(view.memo, "two");
}

TEST_F(InstallTest, DialogCancelledOrMissingFileOnlyRefreshes) {
    auto& f = OpenWithPoems({{"one"}, {"two"}}, 1);
    view.openResults = {std::nullopt, dir / "no-such.pms"};
    for (int i = 0; i < 2; ++i) {
        view.captions[Label4] = "stale";
        f.SpeedButton8Click();
        EXPECT_EQ(view.captions[Label4], "2");
    }
    EXPECT_TRUE(view.questions.empty());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(f.LastDir().empty());
}

TEST_F(InstallTest, FileThatCannotBeOpenedIsReportedInTheDialogsLanguage) {
    auto& f = OpenWithPoems({{"one"}});
    std::filesystem::create_directory(dir / "folder.pms");
    view.openResults = {dir / "folder.pms", dir / "folder.pms"};
    f.SpeedButton8Click();
    f.Button1Click();
    f.SpeedButton8Click();
    EXPECT_EQ(view.messages,
              (Lines{Utf8ToCp1251("Ошибка при открытии файла. Файл не найден или поврежден!"),
                     "File open error. File not found or damaged!"}));
    EXPECT_TRUE(view.questions.empty());
}

TEST_F(InstallTest, OpenDialogOffersTheCollectionFiltersAndStartsInTheLastFolder) {
    auto& f = OpenWithPoems({{"one"}});
    view.openResults = {Source(Collection({{"x"}})), std::nullopt};
    view.answers = {DialogAnswer::No};
    f.SpeedButton8Click();
    f.SpeedButton8Click();
    ASSERT_EQ(view.openRequests.size(), 2u);
    const auto& r = view.openRequests[0];
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].name, "collection's file");
    EXPECT_EQ(r.filters[0].pattern, "*.pms");
    EXPECT_EQ(r.filters[1].name, "any file");
    EXPECT_EQ(r.filters[1].pattern, "*.*");
    EXPECT_EQ(r.defaultExtension, "Txt");
    EXPECT_TRUE(r.initialDir.empty());
    EXPECT_EQ(view.openRequests[1].initialDir, dir);
}

TEST_F(DialogTest, SaveToAFileWritesEveryPoemWithTheMemoStored) {
    auto& f = OpenWithPoems({{"one", "1b"}, {"two"}}, 1);
    view.memo = "two\n\n2c\n";
    auto target = dir / "sub" / "mine";
    std::filesystem::create_directory(dir / "sub");
    view.saveResults = {target};
    f.SpeedButton9Click();
    EXPECT_EQ(ReadBytes(target), Collection({{"one", "1b"}, {"two", "", "2c"}}));
    EXPECT_EQ(f.LastDir(), dir / "sub");
    const auto& r = view.saveRequests.at(0);
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].name, "collection's files");
    EXPECT_EQ(r.filters[0].pattern, "*.pms");
    EXPECT_EQ(r.defaultExtension, "");
    // The collection beside the program is left alone until OK or close.
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"one", "1b"}, {"two"}}));
}

TEST_F(DialogTest, SaveToAFileThatCannotBeCreatedSaysSoInEnglish) {
    auto& f = OpenWithPoems({{"one"}});
    view.saveResults = {dir / "missing-folder" / "x.pms", std::nullopt};
    f.SpeedButton9Click();
    EXPECT_EQ(view.messages, Lines{"Write file error."});
    f.SpeedButton9Click(); // cancelled: nothing more
    EXPECT_EQ(view.messages.size(), 1u);
}

} // namespace
} // namespace veska::test

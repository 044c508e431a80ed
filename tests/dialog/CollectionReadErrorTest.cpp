// A collection the dialog could not read whole holds poems its list lacks:
// the file stays byte for byte as it was, unless the user changes the list
// and, told what would be lost, agrees to replace it.
#include "DialogFixture.h"

#include "base/CodePage.h"
#include "settings/PoemFile.h"

namespace veska::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kNoticeEnglish =
    "The poem collection veska.pms could not be read whole, so the list holds only the poems "
    "read before the error. The file stays as it is unless you change the list.";

class CollectionReadErrorTest : public DialogTest {
protected:
    // Opens the dialog on six poems whose reading fails inside the fourth, in
    // English when `english`.
    TParsForm& OpenCutShort(bool english = true) {
        const std::string firstThree = Collection({{"one"}, {"two", "2b"}, {"three"}});
        bytes = firstThree + Collection({{"four"}, {"five"}, {"six"}});
        WriteBytes(paths.collectionFile, bytes);
        WriteBytes(paths.settingsFile, Record({english ? 0 : 1, 1, 1, 5, 40, 0, 0, 0x8080, 0x808000,
                                               0, 0, 0, 0, 5, 10, 0x3FE999999999999A}));
        SetCollectionReadFault(firstThree.size() + 2);
        TParsForm& f = Open();
        SetCollectionReadFault(std::nullopt);
        return f;
    }
    void TearDown() override {
        SetCollectionReadFault(std::nullopt);
        DialogTest::TearDown();
    }
    std::string LostAfterThree() const {
        return "The poem collection veska.pms could not be read whole. Storing this list replaces "
               "the file, and every poem in it after poem 3 (\"three\") is lost. Replace the "
               "collection anyway?";
    }

    std::string bytes;
};

TEST_F(CollectionReadErrorTest, UnchangedListLeavesTheFileAsItWasAfterOkOrClose) {
    for (bool ok : {true, false}) {
        view = FakeParsView();
        auto& f = OpenCutShort();
        EXPECT_EQ(PoemsFirstLines(), (Lines{"one", "two", "three"}));
        EXPECT_EQ(view.messages, Lines{kNoticeEnglish});
        f.SpeedButton7Click(); // looking through the poems changes none
        if (ok) f.BitBtn2Click();
        f.FormClose();
        EXPECT_EQ(ReadBytes(paths.collectionFile), bytes) << ok;
        EXPECT_EQ(view.messages.size(), 1u) << ok;
        EXPECT_TRUE(view.questions.empty()) << ok;
        // The settings are stored all the same.
        if (ok) {
            EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 48), 1);
        }
    }
}

TEST_F(CollectionReadErrorTest, ChangedListReplacesTheFileOnlyWhenTheUserSaysYes) {
    const std::string edited = Collection({{"one, revised"}, {"two", "2b"}, {"three"}});
    struct Case {
        DialogAnswer answer;
        bool ok;
        bool replaced;
    };
    for (const Case c :
         {Case{DialogAnswer::Yes, true, true}, Case{DialogAnswer::No, true, false},
          Case{DialogAnswer::Cancel, true, false}, Case{DialogAnswer::Yes, false, true},
          Case{DialogAnswer::No, false, false}}) {
        const auto label = ::testing::Message() << static_cast<int>(c.answer) << " ok " << c.ok;
        view = FakeParsView();
        auto& f = OpenCutShort();
        view.memo = "one, revised";
        f.SpeedButton7Click();
        view.answers = {c.answer};
        if (c.ok) f.BitBtn2Click();
        f.FormClose(); // asks no second time
        EXPECT_EQ(view.questions, Lines{LostAfterThree()}) << label;
        // Enter alone must not throw the rest of the collection away.
        EXPECT_EQ(view.presets, std::vector<DialogAnswer>{DialogAnswer::No}) << label;
        EXPECT_EQ(ReadBytes(paths.collectionFile), c.replaced ? edited : bytes) << label;
    }
}

TEST_F(CollectionReadErrorTest, InstallingAnotherCollectionAsksBeforeTheClose) {
    auto& f = OpenCutShort(false);
    const auto other = dir / "other.pms";
    WriteBytes(other, Collection({{"new"}}));
    view.openResults = {other};
    view.answers = {DialogAnswer::Yes, DialogAnswer::No}; // clear the list; keep the file
    f.SpeedButton8Click();
    f.FormClose();
    ASSERT_EQ(view.questions.size(), 2u);
    EXPECT_EQ(view.questions[1],
              Utf8ToCp1251("Сборник стихов veska.pms не удалось прочитать целиком. Если "
                           "сохранить этот список, файл будет заменён и все стихи в нём после "
                           "стиха 3 («three») пропадут. Всё равно заменить сборник?"));
    EXPECT_EQ(view.messages,
              Lines{Utf8ToCp1251("Сборник стихов veska.pms не удалось прочитать целиком, поэтому "
                                 "в списке только стихи, прочитанные до ошибки. Файл останется "
                                 "как есть, если вы не измените список.")});
    EXPECT_EQ(ReadBytes(paths.collectionFile), bytes);
}

TEST_F(CollectionReadErrorTest, CollectionThatCannotBeOpenedIsNeverReplacedUnasked) {
    // A folder of the collection's name: it exists, and opens as no file.
    std::filesystem::create_directory(paths.collectionFile);
    WriteBytes(paths.collectionFile / "inside", "kept");
    WriteBytes(paths.settingsFile, Record({0, 1, 1, 5, 40, 0, 0, 0x8080, 0x808000, 0, 0, 0, 0, 5,
                                           10, 0x3FE999999999999A}));
    auto& f = Open();
    EXPECT_EQ(view.messages, Lines{kNoticeEnglish});
    f.BitBtn2Click();
    EXPECT_TRUE(view.questions.empty());
    view.memo = "typed";
    view.answers = {DialogAnswer::No};
    f.StorePoem();
    f.FormClose();
    EXPECT_EQ(view.questions,
              Lines{"The poem collection veska.pms could not be read. Storing this list replaces "
                    "the file, and every poem in it is lost. Replace the collection anyway?"});
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(ReadBytes(paths.collectionFile / "inside"), "kept");
}

} // namespace
} // namespace veska::test

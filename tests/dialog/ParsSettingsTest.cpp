// The dialog's reading and writing of the settings record.
#include "DialogFixture.h"
#include "settings/dialog/ParsTexts.h"

#include "base/CodePage.h"
#include "base/Errors.h"

#include <optional>

namespace veska::test {
namespace {

using enum ParsControl;

TEST_F(DialogTest, NoFilesOpensWithTheDialogDefaultsAndOkWritesThem) {
    auto& f = Open();
    EXPECT_EQ(f.RussianUI(), 1);
    EXPECT_EQ(view.captions[Button1], "English");
    EXPECT_TRUE(view.checks[CBItalic]);
    EXPECT_TRUE(view.checks[CBBold]);
    EXPECT_FALSE(view.checks[CBRandNumber]);
    EXPECT_FALSE(view.checks[CBDrawGround]);
    EXPECT_EQ(view.positions[TBSpeed], 5);
    EXPECT_EQ(view.positions[TBSpeedDraw], 40);
    EXPECT_EQ(view.positions[TBPause], 5);
    EXPECT_EQ(view.spinTexts[SEFontSize], "10");
    EXPECT_EQ(view.colors[BBFontColor], 0x008080u);
    EXPECT_EQ(view.colors[BBPictColor], 0x808000u);
    EXPECT_EQ(view.colors[BBGroundColor], 0u);
    EXPECT_EQ(view.items, std::vector<std::string>{"List is Empty"});
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(view.memo, "List is Empty");
    EXPECT_EQ(Counters(), std::make_pair(std::string("1"), std::string("1")));
    // Reading a missing collection leaves an empty file behind.
    EXPECT_TRUE(std::filesystem::exists(paths.collectionFile));
    EXPECT_EQ(ReadBytes(paths.collectionFile), "");

    f.BitBtn2Click();
    EXPECT_EQ(ReadBytes(paths.settingsFile), Record({1, 1, 1, 5, 40, 0, 0, 0x008080, 0x808000, 0, 0,
                                                     0, 0, 5, 10, 0x3FE999999999999A}));
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"List is Empty"}}));
}

TEST_F(DialogTest, FileOfTheSaverDefaultsOpensInEnglishAndOkRaisesThePauseToOne) {
    const std::string saver = Record({0, 0, 0, 5, 10, 1, 1, 0x00FFFF00, 0x00C6C3C6, 0x00630000, 0,
                                      0, 0, 0, 25, 0x3FE6666666666666});
    WriteBytes(paths.settingsFile, saver);
    auto& f = Open();
    EXPECT_EQ(f.RussianUI(), 0);
    EXPECT_EQ(view.captions[Form], "Setup");
    EXPECT_EQ(view.captions[Button1], Utf8ToCp1251("Русский"));
    EXPECT_EQ(view.positions[TBPause], 1);
    EXPECT_EQ(view.spinTexts[SEFontSize], "25");
    EXPECT_FALSE(view.checks[CBItalic]);
    EXPECT_TRUE(view.checks[CBRandNumber]);
    EXPECT_EQ(view.colors[BBGroundColor], 0x00630000u);

    f.BitBtn2Click();
    std::string expected = saver;
    expected[52] = 1; // Pause
    EXPECT_EQ(ReadBytes(paths.settingsFile), expected);
}

TEST_F(DialogTest, ValuesOutsideTheControlsRangesAreClampedAndStoredClamped) {
    struct Case {
        std::int32_t speed, speedDraw, pause, fontSize;
        std::int32_t wantSpeed, wantSpeedDraw, wantPause, wantFontSize;
    } cases[] = {
        {0, 0, 0, 5, 1, 1, 1, 10},
        {81, 201, 61, 99, 80, 200, 60, 60},
        {-7, -1, INT32_MIN, INT32_MIN, 1, 1, 1, 10},
        {80, 200, 60, 60, 80, 200, 60, 60},
    };
    for (const auto& c : cases) {
        WriteBytes(paths.settingsFile, Record({1, 1, 1, c.speed, c.speedDraw, 0, 0, 0, 0, 0, 0, 0,
                                               0, c.pause, c.fontSize, 0}));
        auto& f = Open();
        EXPECT_EQ(view.positions[TBSpeed], c.wantSpeed);
        EXPECT_EQ(view.positions[TBSpeedDraw], c.wantSpeedDraw);
        EXPECT_EQ(view.positions[TBPause], c.wantPause);
        EXPECT_EQ(view.spinTexts[SEFontSize], std::to_string(c.wantFontSize));
        f.BitBtn2Click();
        auto r = ReadBytes(paths.settingsFile);
        EXPECT_EQ(FieldAt(r, 12), c.wantSpeed);
        EXPECT_EQ(FieldAt(r, 16), c.wantSpeedDraw);
        EXPECT_EQ(FieldAt(r, 52), c.wantPause);
        EXPECT_EQ(FieldAt(r, 56), c.wantFontSize);
    }
}

TEST_F(DialogTest, FontSizeTextIsReadAsANumberWithinItsRange) {
    struct Case {
        const char* text;
        std::int32_t stored;
    } cases[] = {{"33", 33}, {"abc", 10},         {"", 10},    {"7", 10},
                 {"75", 60}, {"99999999999", 10}, {" 42 ", 42}};
    auto& f = Open();
    for (const auto& c : cases) {
        view.spinTexts[SEFontSize] = c.text;
        f.BitBtn2Click();
        EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 56), c.stored) << c.text;
    }
}

TEST_F(DialogTest, BooleansAreReadByTheirLowestByteAndWrittenAsZeroOrOne) {
    WriteBytes(paths.settingsFile,
               Record({1, 256, 2, 5, 40, 0x7FFFFF00, 0x301, 0, 0, 0, 0, 0, 0, 5, 10, 0}));
    auto& f = Open();
    EXPECT_FALSE(view.checks[CBItalic]);
    EXPECT_TRUE(view.checks[CBBold]);
    EXPECT_FALSE(view.checks[CBRandNumber]);
    EXPECT_TRUE(view.checks[CBDrawGround]);
    f.BitBtn2Click();
    auto r = ReadBytes(paths.settingsFile);
    EXPECT_EQ(FieldAt(r, 4), 0);
    EXPECT_EQ(FieldAt(r, 8), 1);
    EXPECT_EQ(FieldAt(r, 20), 0);
    EXPECT_EQ(FieldAt(r, 24), 1);
}

TEST_F(DialogTest, ReservedFieldsAndWidthFactorAreCarriedOverUnchanged) {
    const std::string stored = Record({1, 0, 0, 9, 50, 1, 0, 0x112233, 0x445566, 0x778899, -123456,
                                       0x7EADBEEF, 0, 12, 44, 0x4001234567890ABC});
    WriteBytes(paths.settingsFile, stored + "trailing bytes are never read");
    Open().BitBtn2Click();
    EXPECT_EQ(ReadBytes(paths.settingsFile), stored);
}

TEST_F(DialogTest, ShortFileKeepsWhatItHoldsAndDefaultsTheRest) {
    // 50 bytes: up to the reserved fields, and half of PoemNumber.
    std::string full = Record({0, 0, 0, 9, 50, 1, 1, 0x112233, 0x445566, 0x778899, 77, 88, 2, 12,
                               44, 0x4001234567890ABC});
    WriteBytes(paths.settingsFile, full.substr(0, 50));
    auto& f = Open();
    EXPECT_EQ(f.RussianUI(), 0);
    EXPECT_EQ(view.positions[TBSpeed], 9);
    EXPECT_EQ(f.Color(BBGroundColor), 0x778899u);
    EXPECT_EQ(view.positions[TBPause], 5);
    EXPECT_EQ(view.spinTexts[SEFontSize], "10");
    f.BitBtn2Click();
    EXPECT_EQ(ReadBytes(paths.settingsFile),
              Record({0, 0, 0, 9, 50, 1, 1, 0x112233, 0x445566, 0x778899, 0, 0, 0, 5, 10,
                      0x3FE999999999999A}));
}

TEST_F(DialogTest, StoredPoemNumberBeyondTheListShowsTheLastPoem) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three", "3b"}}, 7);
    EXPECT_EQ(view.selected, -1);
    EXPECT_EQ(view.memo, "three\n3b");
    EXPECT_EQ(Counters().second, "3");
    f.BitBtn2Click();
    EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 48), 2);
}

TEST_F(DialogTest, NegativePoemNumberShowsTheFirstPoem) {
    auto& f = OpenWithPoems({{"one"}, {"two"}}, -5);
    EXPECT_EQ(view.selected, -1);
    EXPECT_EQ(view.memo, "one");
    EXPECT_EQ(f.PoemIndex(), 0);
}

TEST_F(DialogTest, OkStoresTheMemoAndThePoemOnShow) {
    auto& f = OpenWithPoems({{"one"}, {"two"}, {"three"}}, 1);
    view.memo = "two, revised\nsecond line\n";
    f.BitBtn2Click();
    EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 48), 1);
    EXPECT_EQ(ReadBytes(paths.collectionFile),
              Collection({{"one"}, {"two, revised", "second line"}, {"three"}}));
}

TEST_F(DialogTest, CloseSavesTheCollectionWithoutTakingTheMemo) {
    auto& f = OpenWithPoems({{"one"}, {"two"}});
    f.SpeedButton7Click();
    view.memo = "typed but never stored";
    f.FormClose();
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"one"}, {"two"}}));
}

TEST_F(DialogTest, SettingsFileThatCannotBeWrittenIsToldAndOkStillSavesThePoems) {
    // A file where the folder should be: no folder can be made there.
    WriteBytes(dir / "file", "");
    paths.settingsFile = dir / "file" / "veska.cfg";
    for (const bool russian : {false, true}) {
        WriteBytes(paths.collectionFile, Collection({{"one"}}));
        auto& f = Open();
        if (f.RussianUI() != (russian ? 1 : 0)) f.Button1Click();
        view.messages.clear();
        view.memo = "edited";
        f.BitBtn2Click();
        const ParsFixedTexts& t = ParsTexts();
        EXPECT_EQ(view.messages, std::vector<std::string>{russian ? t.settingsErrorRussian
                                                                  : t.settingsErrorEnglish});
        EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"edited"}}));
    }
}

TEST_F(DialogTest, ThePenAndHandBoxesShowTheStoredChoiceAndOkStoresItBesideTheRecord) {
    const std::filesystem::path pen = dir / "veska.pen";
    struct Case {
        std::optional<std::string> stored; // none: no file
        bool shaded, natural;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, true, true},
                                           {"even\n", false, true},
                                           {"shaded\n", true, true},
                                           {"felt-tip\n", true, true},
                                           {"even\nclassic\n", false, false},
                                           {"classic\n", true, false}}) {
        std::filesystem::remove(pen);
        if (c.stored) WriteBytes(pen, *c.stored);
        Open();
        EXPECT_EQ(view.checks[CBShaded], c.shaded) << c.stored.value_or("no file");
        EXPECT_EQ(view.checks[CBNatural], c.natural) << c.stored.value_or("no file");
    }

    // OK stores the boxes; the record is the same 68 bytes either way.
    for (const bool shaded : {false, true})
        for (const bool natural : {false, true}) {
            auto& f = Open();
            view.checks[CBShaded] = shaded;
            view.checks[CBNatural] = natural;
            f.BitBtn2Click();
            EXPECT_EQ(ReadBytes(pen), std::string(shaded ? "shaded\n" : "even\n") +
                                          (natural ? "natural\n" : "classic\n"));
            EXPECT_EQ(ReadBytes(paths.settingsFile),
                      Record({1, 1, 1, 5, 40, 0, 0, 0x008080, 0x808000, 0, 0, 0, 0, 5, 10,
                              0x3FE999999999999A}));
            Open();
            EXPECT_EQ(view.checks[CBShaded], shaded);
            EXPECT_EQ(view.checks[CBNatural], natural);
        }
}

TEST_F(DialogTest, APenThatCannotBeStoredIsToldAndTheRestIsStored) {
    // A folder where the pen's file should be.
    std::filesystem::create_directory(dir / "veska.pen");
    auto& f = Open();
    view.messages.clear();
    view.checks[CBShaded] = false;
    view.memo = "edited";
    f.BitBtn2Click();
    const ParsFixedTexts& t = ParsTexts();
    EXPECT_EQ(view.messages, std::vector<std::string>{t.settingsErrorRussian});
    EXPECT_EQ(ReadBytes(paths.settingsFile).size(), 68u);
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"edited"}}));
}

TEST_F(DialogTest, SharedCollectionIsNeverWrittenAndTheUsersCopyOnlyOnceItDiffers) {
    const std::filesystem::path shared = dir / "shared.pms";
    const std::string bundled = Collection({{"one"}, {"two"}});
    WriteBytes(shared, bundled);
    paths.collectionFile = dir / "user" / "veska.pms";
    paths.sharedCollection = shared;
    auto& f = Open();
    EXPECT_EQ(PoemsFirstLines(), (std::vector<std::string>{"one", "two"}));
    f.BitBtn2Click();
    f.FormClose();
    EXPECT_FALSE(std::filesystem::exists(paths.collectionFile));

    auto& g = Open();
    view.memo = "one, mine";
    g.BitBtn2Click();
    EXPECT_EQ(ReadBytes(paths.collectionFile), Collection({{"one, mine"}, {"two"}}));
    EXPECT_EQ(ReadBytes(shared), bundled);
}

TEST_F(DialogTest, ColourDialogConfirmChangesTheColourAndCancelKeepsIt) {
    auto& f = Open();
    view.colorResults = {TColor{0x123456}, std::nullopt, TColor{0xABCDEF}};
    f.BBFontColorClick();
    f.BBPictColorClick();
    f.BBGroundColorClick();
    EXPECT_EQ(view.colorStarts, (std::vector<TColor>{0x008080, 0x808000, 0}));
    EXPECT_EQ(view.colors[BBFontColor], 0x123456u);
    EXPECT_EQ(view.colors[BBPictColor], 0x808000u);
    EXPECT_EQ(view.colors[BBGroundColor], 0xABCDEFu);
    f.BitBtn2Click();
    auto r = ReadBytes(paths.settingsFile);
    EXPECT_EQ(FieldAt(r, 28), 0x123456);
    EXPECT_EQ(FieldAt(r, 32), 0x808000);
    EXPECT_EQ(FieldAt(r, 36), 0xABCDEF);
}

TEST_F(DialogTest, AboutOpensInTheDialogsLanguage) {
    auto& f = Open();
    f.SpeedButton1Click();
    f.Button1Click();
    f.SpeedButton1Click();
    EXPECT_EQ(view.aboutShown, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace veska::test

// The caption and hint table and the language button.
#include "DialogFixture.h"

#include "base/CodePage.h"
#include "settings/dialog/ParsTexts.h"

#include <set>

namespace veska::test {
namespace {

using enum ParsControl;

std::string Ru(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

TEST_F(DialogTest, EveryRowOfTheTableIsAppliedInEitherLanguage) {
    auto& f = Open();
    for (bool russian : {true, false, true}) {
        view.captions.clear();
        view.hints.clear();
        f.SetLanguage(russian);
        std::size_t rows = 0;
        for (const auto& row : ParsCaptionTable()) {
            const auto& want = russian ? row.russian : row.english;
            auto& shown = row.property == TextProperty::Caption ? view.captions : view.hints;
            EXPECT_EQ(shown.at(row.control), want);
            ++rows;
        }
        EXPECT_EQ(view.captions.size() + view.hints.size(), rows);
    }
}

TEST_F(DialogTest, TableHoldsTheExactTexts) {
    struct Case {
        ParsControl control;
        TextProperty property;
        std::string russian, english;
    } cases[] = {
        {Form, TextProperty::Caption, Ru("Настройка"), "Setup"},
        {SpeedButton2, TextProperty::Caption, Ru("Добавить пустое ..."), "Add Blank"},
        {SpeedButton7, TextProperty::Hint, Ru("Следущее стихотворение"), "Next Poem"},
        {SpeedButton9, TextProperty::Hint, Ru("Сохранение текущего сборника стихов"),
         "Save current list to collection's file"},
        {CBRandNumber, TextProperty::Caption, Ru("Перемешать"), "      Shuffle"},
        {CBItalic, TextProperty::Hint, Ru("Наклонный шрифт"), "Font style"},
        {CBBold, TextProperty::Hint, Ru("Жирный шрифт"), "Font style"},
        {CBShaded, TextProperty::Caption, Ru("С нажимом"), "Shaded pen"},
        {CBShaded, TextProperty::Hint, Ru("Линия толще на штрихах вниз, как у острого пера"),
         "The line swells on the strokes going down, as a pointed pen's does"},
        {CBNatural, TextProperty::Caption, Ru("Живой почерк"), "Natural hand"},
        {CBNatural, TextProperty::Hint,
         Ru("Буквы соединяются, как в прописях, и пишутся по-разному"),
         "Letters join as the copybook joins them and vary from word to word"},
        {TBSpeed, TextProperty::Hint, Ru("Скорость написания"), "Writing speed"},
        {TBSpeedDraw, TextProperty::Hint, Ru("Скорость рисования"), "Drawing speed"},
        {TBPause, TextProperty::Hint, Ru("Пауза перед рисованием нового стиха"),
         "Pause before drawing a new poem"},
        {LGroundColor, TextProperty::Hint, Ru("Цвет фона"), "Color of the background"},
        {Button1, TextProperty::Caption, "English", Ru("Русский")},
        {Label5, TextProperty::Caption, Ru("Номер стиха"), "Poem's number"},
    };
    auto table = ParsCaptionTable();
    EXPECT_EQ(table.size(), 40u);
    for (const auto& c : cases) {
        bool found = false;
        for (const auto& row : table) {
            if (row.control != c.control || row.property != c.property) continue;
            EXPECT_EQ(row.russian, c.russian);
            EXPECT_EQ(row.english, c.english);
            found = true;
        }
        EXPECT_TRUE(found);
    }
    // The first row is the form's caption; the button always names the other language.
    EXPECT_EQ(table.front().control, Form);
    EXPECT_EQ(table[37].control, Button1);
}

TEST_F(DialogTest, LanguageButtonSwitchesBothWaysAndOkStoresTheFlag) {
    auto& f = Open();
    EXPECT_EQ(view.captions[Form], Ru("Настройка"));
    f.Button1Click();
    EXPECT_EQ(f.RussianUI(), 0);
    EXPECT_EQ(view.captions[Form], "Setup");
    EXPECT_EQ(view.captions[Button1], Ru("Русский"));
    EXPECT_EQ(view.hints[TBSpeed], "Writing speed");
    EXPECT_GE(view.repaints, 2);
    f.BitBtn2Click();
    EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 0), 0);
    f.Button1Click();
    EXPECT_EQ(view.captions[Button1], "English");
    EXPECT_EQ(view.captions[Label2], Ru("Всего"));
    f.BitBtn2Click();
    EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 0), 1);
}

TEST_F(DialogTest, LanguageByteTwoStaysRussianAndAlternatesWithThree) {
    WriteBytes(paths.settingsFile,
               Record({2, 1, 1, 5, 40, 0, 0, 0, 0, 0, 0, 0, 0, 5, 10, 0x3FE999999999999A}));
    auto& f = Open();
    EXPECT_EQ(f.RussianUI(), 2);
    EXPECT_EQ(view.captions[Form], Ru("Настройка"));
    f.Button1Click();
    EXPECT_EQ(f.RussianUI(), 3);
    EXPECT_EQ(view.captions[Form], Ru("Настройка"));
    EXPECT_EQ(view.captions[Button1], "English");
    f.BitBtn2Click();
    EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 0), 3);
    f.Button1Click();
    EXPECT_EQ(f.RussianUI(), 2);
    f.BitBtn2Click();
    EXPECT_EQ(FieldAt(ReadBytes(paths.settingsFile), 0), 2);
}

TEST_F(DialogTest, InstallMessagesFollowTheLanguageAtTheMomentTheyAreShown) {
    auto& f = Open();
    f.Button1Click();
    std::filesystem::create_directory(dir / "unreadable");
    view.openResults = {dir / "unreadable"};
    f.SpeedButton8Click();
    EXPECT_EQ(view.messages,
              std::vector<std::string>{"File open error. File not found or damaged!"});
}

} // namespace
} // namespace veska::test

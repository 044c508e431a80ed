#include "settings/dialog/ParsTexts.h"

#include "base/CodePage.h"

#include <vector>

namespace veska {
namespace {

// The table is written here in UTF-8 for the reader's sake and kept as
// Windows-1251 bytes, which is what the dialog holds.
struct Utf8Row {
    ParsControl control;
    TextProperty property;
    const char* russian;
    const char* english;
};

using enum ParsControl;
constexpr TextProperty C = TextProperty::Caption;
constexpr TextProperty H = TextProperty::Hint;

constexpr Utf8Row kRows[] = {
    {Form, C, "Настройка", "Setup"},
    {SpeedButton2, C, "Добавить пустое ...", "Add Blank"},
    {SpeedButton2, H, "Добавляет пустой бланк для ввода стихотворения",
     "Add Blank to input a Poem"},
    {SpeedButton4, C, "Удалить текущее", "Delete The Poem"},
    {SpeedButton4, H, "Удаляет стихотворение из списка", "Remove current Poem from list"},
    {SpeedButton6, H, "Предыдущее стихотворение", "Previous Poem"},
    {SpeedButton7, H, "Следущее стихотворение", "Next Poem"},
    {SpeedButton8, C, "Установить подборку", "Install Collection"},
    {SpeedButton8, H, "Установить новый сборник стихов", "Setup collection of Poems"},
    {SpeedButton9, C, "Сохранить подборку", "Save Collection"},
    {SpeedButton9, H, "Сохранение текущего сборника стихов",
     "Save current list to collection's file"},
    {CBRandNumber, C, "Перемешать", "      Shuffle"},
    {CBRandNumber, H, "Показ стихотворений производится в случайном порядке",
     "Shuffle Poems in List"},
    {CBShaded, C, "С нажимом", "Shaded pen"},
    {CBShaded, H, "Линия толще на штрихах вниз, как у острого пера",
     "The line swells on the strokes going down, as a pointed pen's does"},
    {CBNatural, C, "Живой почерк", "Natural hand"},
    {CBNatural, H, "Буквы соединяются, как в прописях, и пишутся по-разному",
     "Letters join as the copybook joins them and vary from word to word"},
    {CBDrawGround, C, "Рисовать фоновый рисунок", "Draw background's picture"},
    {CBDrawGround, H, "Отображать рисунки за текстом", "Draw pictures under the text"},
    {CBItalic, C, "Курсив", "Italic"},
    {CBItalic, H, "Наклонный шрифт", "Font style"},
    {CBBold, C, "Жирный", "Bold"},
    {CBBold, H, "Жирный шрифт", "Font style"},
    {LFontSize, C, "Размер шрифта", "Font size"},
    {LFontSize, H, "Размер шрифта в пикселах", "Size of font (pixels)"},
    {LFontColor, C, "Цвет шрифта", "Font color"},
    {LFontColor, H, "Цвет пишущего пера", "Color of drawing pen"},
    {LGroundColor, C, "Цвет фона", "Background"},
    {LGroundColor, H, "Цвет фона", "Color of the background"},
    {LPictColor, C, "Цвет рисунка", "Picture's color"},
    {LPictColor, H, "Цвет рисующего пера", "Color of the picture"},
    {TBSpeed, H, "Скорость написания", "Writing speed"},
    {TBSpeedDraw, H, "Скорость рисования", "Drawing speed"},
    {TBPause, H, "Пауза перед рисованием нового стиха", "Pause before drawing a new poem"},
    {Label1, C, "Скорость написания", "Writing speed"},
    {Label3, C, "Скорость рисования", "Drawing speed"},
    {Label7, C, "Пауза", "Pause"},
    {Button1, C, "English", "Русский"},
    {Label2, C, "Всего", "Total"},
    {Label5, C, "Номер стиха", "Poem's number"},
};

std::string Cp(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

} // namespace

std::span<const CaptionRow> ParsCaptionTable() {
    static const std::vector<CaptionRow> table = [] {
        std::vector<CaptionRow> rows;
        for (const auto& r : kRows)
            rows.push_back({r.control, r.property, Cp(r.russian), Cp(r.english)});
        return rows;
    }();
    return table;
}

const ParsFixedTexts& ParsTexts() {
    static const ParsFixedTexts texts{
        .okCaption = "OK",
        .aboutCaption = "About",
        .designCaption = Cp("Настройка"),
        .writeFileError = "Write file error.",
        .settingsErrorRussian = Cp("Настройки не сохранены: файл настроек нельзя записать. "
                                   "Заставка работает с прежними настройками."),
        .settingsErrorEnglish = "The settings were not stored: the settings file cannot be "
                                "written. The saver runs with the settings it had.",
        .openErrorRussian = Cp("Ошибка при открытии файла. Файл не найден или поврежден!"),
        .openErrorEnglish = "File open error. File not found or damaged!",
        .clearListRussian = Cp("Очистить перед считыванием список стихов?"),
        .clearListEnglish = "Do you want to clear list of poems before installing?",
        .lostCharsRussian = Cp("Некоторые введённые символы нельзя сохранить в кодировке "
                               "Windows-1251; они заменены знаком \"?\"."),
        .lostCharsEnglish = "Some characters you typed cannot be stored in the Windows-1251 "
                            "code page; they were replaced by \"?\".",
        .cutShortRussian = Cp("Сборник стихов %1 не удалось прочитать целиком, поэтому в списке "
                              "только стихи, прочитанные до ошибки. Файл останется как есть, "
                              "если вы не измените список."),
        .cutShortEnglish = "The poem collection %1 could not be read whole, so the list holds only "
                           "the poems read before the error. The file stays as it is unless you "
                           "change the list.",
        .replaceCutShortRussian = Cp("Сборник стихов %1 не удалось прочитать целиком. Если "
                                     "сохранить этот список, файл будет заменён и все стихи в нём "
                                     "после стиха %2 («%3») пропадут. Всё равно заменить сборник?"),
        .replaceCutShortEnglish = "The poem collection %1 could not be read whole. Storing this "
                                  "list replaces the file, and every poem in it after poem %2 "
                                  "(\"%3\") is lost. Replace the collection anyway?",
        .replaceUnreadRussian = Cp("Сборник стихов %1 не удалось прочитать. Если сохранить этот "
                                   "список, файл будет заменён и все стихи в нём пропадут. Всё "
                                   "равно заменить сборник?"),
        .replaceUnreadEnglish = "The poem collection %1 could not be read. Storing this list "
                                "replaces the file, and every poem in it is lost. Replace the "
                                "collection anyway?",
        .unstorableRussian = Cp("Строка стиха не может быть \"~next part~\": так в файле сборника "
                                "разделяются стихи; не может она содержать и символ с кодом 26, "
                                "которым файл кончается. Такие строки и символы опущены."),
        .unstorableEnglish = "A poem line cannot be \"~next part~\", which separates the poems in "
                             "the collection file, nor hold the character with code 26, which "
                             "ends the file. Such lines and characters were left out.",
    };
    return texts;
}

} // namespace veska

#include "settings/dialog/ParsForm.h"

#include "base/Errors.h"
#include "settings/FileLocations.h"
#include "settings/PenChoice.h"
#include "settings/PoemFile.h"
#include "settings/SettingsFile.h"
#include "settings/dialog/MemoLines.h"
#include "settings/dialog/ParsTexts.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace veska {
namespace {

using enum ParsControl;

// The spin edit's value: its text as a whole number, the lowest value when
// the text is not one, kept within the range as leaving the box makes it.
std::int32_t SpinValue(const std::string& text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && *first == ' ')
        ++first;
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    while (end != last && *end == ' ')
        ++end;
    if (ec != std::errc() || end != last || first == last) value = RangeOf(SEFontSize).min;
    return ClampToRange(SEFontSize, value);
}

} // namespace

ParsPaths ParsPathsFor(const FileLocations& places) {
    ParsPaths paths{places.SettingsFile(), places.UserCollection(), {}};
    if (const std::filesystem::path read = places.CollectionToRead(); read != paths.collectionFile)
        paths.sharedCollection = read;
    return paths;
}

TParsForm::TParsForm(ParsView& view, ParsPaths paths) : view_(view), paths_(std::move(paths)) {
    const TSaverSettings d = DialogDefaultSettings();
    russianUI_ = d.RussianUI;
    poemIndex_ = d.PoemNumber;
    reserved40_ = d.Reserved40;
    reserved44_ = d.Reserved44;
    widthFactor_ = d.WidthFactor;
    fontColor_ = d.FontColor;
    pictColor_ = d.PictColor;
    groundColor_ = d.GroundColor;
}

TColor TParsForm::Color(ParsControl button) const {
    switch (button) {
    case BBFontColor:
        return fontColor_;
    case BBPictColor:
        return pictColor_;
    case BBGroundColor:
        return groundColor_;
    default:
        throw std::invalid_argument("TParsForm::Color: not a colour button");
    }
}

// The controls as the window is designed, before anything is loaded.
void TParsForm::ShowDesignTimeState() {
    const auto& t = ParsTexts();
    view_.SetCaption(Form, t.designCaption);
    view_.SetCaption(BitBtn2, t.okCaption);
    view_.SetCaption(SpeedButton1, t.aboutCaption);
    ShowSettings(DialogDefaultSettings());
    view_.SetChecked(CBShaded, kDefaultPen == PenKind::Shaded);
    view_.SetChecked(CBNatural, kDefaultHand == HandKind::Natural);
    view_.ComboSetItems(items_);
    view_.SetMemoLines({});
}

// Puts the record's values into the controls, each kept within its
// control's range.
void TParsForm::ShowSettings(const TSaverSettings& s) {
    view_.SetChecked(CBItalic, s.Italic != 0);
    view_.SetChecked(CBBold, s.Bold != 0);
    view_.SetPosition(TBSpeed, ClampToRange(TBSpeed, s.Speed));
    view_.SetPosition(TBSpeedDraw, ClampToRange(TBSpeedDraw, s.SpeedDraw));
    view_.SetChecked(CBRandNumber, s.RandNumber != 0);
    view_.SetChecked(CBDrawGround, s.DrawGround != 0);
    fontColor_ = s.FontColor;
    pictColor_ = s.PictColor;
    groundColor_ = s.GroundColor;
    view_.SetColor(BBFontColor, fontColor_);
    view_.SetColor(BBPictColor, pictColor_);
    view_.SetColor(BBGroundColor, groundColor_);
    view_.SetPosition(TBPause, ClampToRange(TBPause, s.Pause));
    view_.SetSpinValue(SEFontSize, ClampToRange(SEFontSize, s.FontSize));
}

// The record as the controls and the form's own fields hold it now.
TSaverSettings TParsForm::ControlSettings() {
    auto position = [&](ParsControl bar) { return ClampToRange(bar, view_.Position(bar)); };
    TSaverSettings s;
    s.RussianUI = russianUI_;
    s.Italic = view_.Checked(CBItalic) ? 1 : 0;
    s.Bold = view_.Checked(CBBold) ? 1 : 0;
    s.Speed = position(TBSpeed);
    s.SpeedDraw = position(TBSpeedDraw);
    s.RandNumber = view_.Checked(CBRandNumber) ? 1 : 0;
    s.DrawGround = view_.Checked(CBDrawGround) ? 1 : 0;
    s.FontColor = fontColor_;
    s.PictColor = pictColor_;
    s.GroundColor = groundColor_;
    s.Reserved40 = reserved40_;
    s.Reserved44 = reserved44_;
    s.PoemNumber = poemIndex_;
    s.Pause = position(TBPause);
    s.FontSize = SpinValue(view_.SpinText(SEFontSize));
    s.WidthFactor = widthFactor_;
    return s;
}

PenChoice TParsForm::ControlPen() {
    return {view_.Checked(CBShaded) ? PenKind::Shaded : PenKind::Even,
            view_.Checked(CBNatural) ? HandKind::Natural : HandKind::Classic};
}

void TParsForm::FormCreate() {
    ShowDesignTimeState();
    poems_.clear();
    LoadSettings();
    SetLanguage(russianUI_ != 0);
    view_.Repaint();
}

void TParsForm::FormClose() {
    if (collectionGuard_.MayReplace(poems_, view_, russianUI_ != 0))
        SaveCollection(paths_.collectionFile);
    poems_.clear();
}

// Writes the poems to `file`; a file that cannot be created is reported in a
// message box, other errors pass on.
void TParsForm::SaveCollection(const std::filesystem::path& file) {
    if (file == paths_.collectionFile) {
        if (sharedPoems_ && *sharedPoems_ == poems_) return;
        PrepareFolderFor(file);
    }
    try {
        SavePoemList(poems_, file);
    } catch (const EWriteFileError&) {
        view_.ShowMessage(ParsTexts().writeFileError);
    }
}

void TParsForm::LoadSettings() {
    // What the file does not say is the dialog's default, except the picture
    // colour, which keeps what the controls show.
    const TSaverSettings d = DialogDefaultSettings();
    russianUI_ = d.RussianUI;
    poemIndex_ = d.PoemNumber;
    lastDir_.clear();
    widthFactor_ = d.WidthFactor;
    fontColor_ = d.FontColor;
    groundColor_ = d.GroundColor;
    view_.SetColor(BBFontColor, fontColor_);
    view_.SetColor(BBGroundColor, groundColor_);

    // Fields the file does not hold keep the values the controls show.
    TSaverSettings s = ControlSettings();
    const bool whole = ReadSettingsFile(paths_.settingsFile, s);
    russianUI_ = s.RussianUI;
    ShowSettings(s);
    reserved40_ = whole ? s.Reserved40 : 0;
    reserved44_ = whole ? s.Reserved44 : 0;
    poemIndex_ = s.PoemNumber;
    widthFactor_ = s.WidthFactor;
    const PenChoice pen = ReadPenChoice(PenChoiceFile(paths_.settingsFile));
    view_.SetChecked(CBShaded, pen.Pen == PenKind::Shaded);
    view_.SetChecked(CBNatural, pen.Hand == HandKind::Natural);

    if (paths_.sharedCollection.empty()) {
        sharedPoems_.reset();
        collectionGuard_.Loaded(LoadPoemList(poems_, paths_.collectionFile), poems_,
                                paths_.collectionFile, view_, russianUI_ != 0);
    } else {
        collectionGuard_.Loaded(
            LoadPoemList(poems_, paths_.sharedCollection, /*createMissing=*/false), poems_,
            paths_.sharedCollection, view_, russianUI_ != 0);
        sharedPoems_ = poems_;
    }
    items_.clear();
    AddItemsFrom(0);
    view_.ComboSetItems(items_);
    itemIndex_ = -1;
    comboText_.clear();
    if (poemIndex_ >= 0 && static_cast<std::size_t>(poemIndex_) < items_.size())
        SelectItem(poemIndex_);
    else
        view_.ComboSelect(-1);
    ShowPoem();
    RefreshCounters();
}

// Items for the poems from `firstPoem` on, which the chooser does not list yet.
void TParsForm::AddItemsFrom(std::size_t firstPoem) {
    for (std::size_t i = firstPoem; i < poems_.size(); ++i) {
        items_.push_back(poems_[i].empty() ? std::string() : poems_[i].front());
        view_.ComboAddItem(items_.back());
    }
}

void TParsForm::SaveSettings() {
    PrepareFolderFor(paths_.settingsFile);
    try {
        WriteSettingsFile(paths_.settingsFile, ControlSettings());
        WritePenChoice(PenChoiceFile(paths_.settingsFile), ControlPen());
    } catch (const EInOutError& e) {
        std::cerr << "veska: the settings cannot be stored (" << e.what() << ")\n";
        const ParsFixedTexts& t = ParsTexts();
        view_.ShowMessage(russianUI_ != 0 ? t.settingsErrorRussian : t.settingsErrorEnglish);
    }
    if (collectionGuard_.MayReplace(poems_, view_, russianUI_ != 0))
        SaveCollection(paths_.collectionFile);
}

void TParsForm::SetLanguage(bool russian) {
    for (const auto& row : ParsCaptionTable()) {
        const std::string& text = russian ? row.russian : row.english;
        if (row.property == TextProperty::Caption)
            view_.SetCaption(row.control, text);
        else
            view_.SetHint(row.control, text);
    }
}

void TParsForm::AddPlaceholderIfEmpty() {
    if (!poems_.empty()) return;
    poems_.push_back(Poem{std::string(kEmptyListLine)});
    AddItemsFrom(poems_.size() - 1);
}

void TParsForm::ShowPoem() {
    const auto count = static_cast<std::int32_t>(poems_.size());
    if (poemIndex_ < 0) poemIndex_ = 0;
    if (poemIndex_ > count - 1) poemIndex_ = count - 1;
    const Poem& poem = poems_.at(static_cast<std::size_t>(poemIndex_));
    view_.SetMemoLines(poem);
    // Lines the program puts into the memo run the memo rule as typing does.
    if (!poem.empty()) MemoChange();
}

std::string TParsForm::ReadMemo() {
    bool lost = false;
    std::string text = view_.MemoText(lost);
    if (lost && !lostCharsReported_) {
        lostCharsReported_ = true;
        const auto& t = ParsTexts();
        view_.ShowMessage(russianUI_ != 0 ? t.lostCharsRussian : t.lostCharsEnglish);
    }
    return text;
}

void TParsForm::StorePoem() {
    Poem poem = SplitMemoText(ReadMemo());
    // What the collection file could not give back is never stored.
    if (StripUnstorable(poem) && !unstorableReported_) {
        unstorableReported_ = true;
        const auto& t = ParsTexts();
        view_.ShowMessage(russianUI_ != 0 ? t.unstorableRussian : t.unstorableEnglish);
    }
    poems_.at(static_cast<std::size_t>(poemIndex_)) = std::move(poem);
}

void TParsForm::RefreshCounters() {
    view_.SetCaption(Label4, std::to_string(poems_.size()));
    view_.SetCaption(Label6, std::to_string(static_cast<std::int64_t>(poemIndex_) + 1));
}

void TParsForm::SelectItem(std::int32_t index) {
    itemIndex_ = index;
    comboText_ = index >= 0 ? items_.at(static_cast<std::size_t>(index)) : std::string();
    view_.ComboSelect(index);
}

void TParsForm::PoemChosen(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) index = -1;
    itemIndex_ = index;
    comboText_ = index >= 0 ? items_[static_cast<std::size_t>(index)] : std::string();
    CBPoemsChange();
}

void TParsForm::PoemTitleTyped(const std::string& text) {
    itemIndex_ = -1;
    comboText_ = text;
    CBPoemsChange();
}

void TParsForm::CBPoemsChange() {
    StorePoem();
    poemIndex_ = itemIndex_;
    ShowPoem();
    RefreshCounters();
}

void TParsForm::SpeedButton6Click() {
    StorePoem();
    if (poemIndex_ > 0) {
        --poemIndex_;
        SelectItem(poemIndex_);
        ShowPoem();
    }
    RefreshCounters();
}

void TParsForm::SpeedButton7Click() {
    StorePoem();
    if (poemIndex_ < static_cast<std::int32_t>(poems_.size()) - 1) {
        ++poemIndex_;
        SelectItem(poemIndex_);
        ShowPoem();
    }
    RefreshCounters();
}

void TParsForm::SpeedButton2Click() {
    StorePoem();
    poemIndex_ = static_cast<std::int32_t>(poems_.size());
    items_.push_back(" ");
    view_.ComboAddItem(" ");
    SelectItem(poemIndex_);
    view_.SetMemoLines({});
    poems_.emplace_back();
    RefreshCounters();
}

void TParsForm::SpeedButton4Click() {
    if (poems_.size() == 1) {
        poems_.front().clear();
        items_.front().clear();
        view_.ComboSetItem(0, std::string());
    } else {
        const auto at = static_cast<std::size_t>(poemIndex_);
        poems_.erase(poems_.begin() + static_cast<std::ptrdiff_t>(at));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        view_.ComboDeleteItem(poemIndex_);
        const auto last = static_cast<std::int32_t>(poems_.size()) - 1;
        if (poemIndex_ > last) poemIndex_ = last;
    }
    SelectItem(poemIndex_);
    ShowPoem();
    RefreshCounters();
}

void TParsForm::MemoChange() {
    RunMemoRule();
}

void TParsForm::MemoKeyUp() {
    RunMemoRule();
}

// The chooser's selected item follows the memo's first line as it is typed.
void TParsForm::RunMemoRule() {
    try {
        const std::int32_t i = itemIndex_;
        if (i == -1) return;
        std::string first = FirstMemoLine(ReadMemo());
        auto& item = items_.at(static_cast<std::size_t>(i));
        if (item != first) {
            item = first;
            view_.ComboSetItem(i, first);
            comboText_ = first;
            view_.ComboSetText(first);
        }
        SelectItem(i);
    } catch (const std::exception&) {
        // A failing rename must never disturb typing.
    }
}

void TParsForm::SpeedButton8Click() {
    StorePoem();
    const auto& t = ParsTexts();
    FileDialogRequest request{
        .filters = {{"collection's file", "*.pms"}, {"any file", "*.*"}},
        .initialDir = lastDir_,
        .defaultExtension = "Txt",
    };
    auto file = view_.RunOpenDialog(request);
    std::error_code ec;
    if (file && std::filesystem::exists(*file, ec)) {
        lastDir_ = file->parent_path();
        // A folder or a device is no collection, even where it can be opened.
        std::optional<CollectionBytes> bytes;
        if (std::filesystem::is_regular_file(*file, ec)) bytes = ReadCollectionFile(*file);
        if (!bytes) {
            view_.ShowMessage(russianUI_ != 0 ? t.openErrorRussian : t.openErrorEnglish);
            return;
        }
        switch (view_.AskYesNoCancel(russianUI_ != 0 ? t.clearListRussian : t.clearListEnglish,
                                     DialogAnswer::Yes)) {
        case DialogAnswer::Cancel:
            return;
        case DialogAnswer::Yes:
            poemIndex_ = 0;
            items_.clear();
            itemIndex_ = -1;
            comboText_.clear();
            view_.ComboSetItems(items_);
            poems_.clear();
            break;
        case DialogAnswer::No:
            break;
        }
        // Even when reading fails half-way, the chooser lists what arrived and
        // the list keeps a poem to show.
        const std::size_t first = poems_.size();
        try {
            InstallPoems(*bytes, poems_);
        } catch (...) {
            AddItemsFrom(first);
            AddPlaceholderIfEmpty();
            throw;
        }
        AddItemsFrom(first);
        AddPlaceholderIfEmpty();
    }
    ShowPoem();
    RefreshCounters();
}

void TParsForm::SpeedButton9Click() {
    StorePoem();
    FileDialogRequest request{
        .filters = {{"collection's files", "*.pms"}},
        .initialDir = lastDir_,
        .defaultExtension = {},
    };
    auto file = view_.RunSaveDialog(request);
    if (!file) return;
    lastDir_ = file->parent_path();
    SaveCollection(*file);
}

void TParsForm::Button1Click() {
    russianUI_ ^= 1;
    SetLanguage(russianUI_ != 0);
    view_.Repaint();
}

void TParsForm::BitBtn2Click() {
    StorePoem();
    SaveSettings();
}

void TParsForm::SpeedButton1Click() {
    view_.ShowAbout(russianUI_ != 0);
}

void TParsForm::ColorClick(ParsControl button) {
    TColor& field = button == BBFontColor   ? fontColor_
                    : button == BBPictColor ? pictColor_
                                            : groundColor_;
    if (auto chosen = view_.RunColorDialog(field)) {
        field = *chosen;
        view_.SetColor(button, field);
    }
}

void TParsForm::BBFontColorClick() {
    ColorClick(BBFontColor);
}
void TParsForm::BBPictColorClick() {
    ColorClick(BBPictColor);
}
void TParsForm::BBGroundColorClick() {
    ColorClick(BBGroundColor);
}

} // namespace veska

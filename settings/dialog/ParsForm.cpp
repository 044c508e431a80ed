#include "settings/dialog/ParsForm.h"

#include "settings/dialog/MemoLines.h"
#include "settings/dialog/ParsTexts.h"

#include <bit>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <utility>

namespace veska {
namespace {

using enum ParsControl;

constexpr std::size_t kRecordSize = 68;

std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

double DoubleAt(const std::string& bytes, std::size_t offset) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(v);
}

void PutInt32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutDouble(std::string& out, double d) {
    auto v = std::bit_cast<std::uint64_t>(d);
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool LowByte(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) & 0xFF) != 0;
}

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

TParsForm::TParsForm(ParsView& view, ParsPaths paths) : view_(view), paths_(std::move(paths)) {}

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
    view_.SetChecked(CBItalic, true);
    view_.SetChecked(CBBold, true);
    view_.SetChecked(CBRandNumber, false);
    view_.SetChecked(CBDrawGround, false);
    view_.SetPosition(TBSpeed, 5);
    view_.SetPosition(TBSpeedDraw, 40);
    view_.SetPosition(TBPause, 5);
    view_.SetSpinValue(SEFontSize, 10);
    view_.SetColor(BBFontColor, fontColor_);
    view_.SetColor(BBPictColor, pictColor_);
    view_.SetColor(BBGroundColor, groundColor_);
    view_.ComboSetItems(items_);
    view_.SetMemoLines({});
}

void TParsForm::FormCreate() {
    ShowDesignTimeState();
    poems_.clear();
    LoadSettings();
    SetLanguage(russianUI_ != 0);
    view_.Repaint();
}

void TParsForm::FormClose() {
    if (!SaveCollection(poems_, paths_.collectionFile))
        view_.ShowMessage(ParsTexts().writeFileError);
    poems_.clear();
}

void TParsForm::LoadSettings() {
    russianUI_ = 1;
    poemIndex_ = 0;
    lastDir_.clear();
    widthFactor_ = 0.8;
    fontColor_ = 0x008080;
    groundColor_ = 0x000000;
    view_.SetColor(BBFontColor, fontColor_);
    view_.SetColor(BBGroundColor, groundColor_);

    auto record = ReadSettingsRecord(paths_.settingsFile);
    ApplyRecord(record.value_or(std::string()));
    if (!record || record->size() < kRecordSize) {
        reserved40_ = 0;
        reserved44_ = 0;
    }

    LoadCollection(poems_, paths_.collectionFile);
    items_.clear();
    for (const auto& poem : poems_)
        items_.push_back(poem.empty() ? std::string() : poem.front());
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

// Takes each field of the record into its control the moment it is present,
// so a short file keeps everything before the point where it ends.
void TParsForm::ApplyRecord(const std::string& bytes) {
    auto has = [&](std::size_t offset, std::size_t width) {
        return bytes.size() >= offset + width;
    };
    auto check = [&](std::size_t offset, ParsControl box) {
        if (has(offset, 4)) view_.SetChecked(box, LowByte(Int32At(bytes, offset)));
    };
    auto slide = [&](std::size_t offset, ParsControl bar) {
        if (has(offset, 4)) view_.SetPosition(bar, ClampToRange(bar, Int32At(bytes, offset)));
    };
    auto color = [&](std::size_t offset, ParsControl button, TColor& field) {
        if (!has(offset, 4)) return;
        field = static_cast<TColor>(Int32At(bytes, offset));
        view_.SetColor(button, field);
    };
    if (has(0, 4)) russianUI_ = static_cast<std::uint8_t>(Int32At(bytes, 0) & 0xFF);
    check(4, CBItalic);
    check(8, CBBold);
    slide(12, TBSpeed);
    slide(16, TBSpeedDraw);
    check(20, CBRandNumber);
    check(24, CBDrawGround);
    color(28, BBFontColor, fontColor_);
    color(32, BBPictColor, pictColor_);
    color(36, BBGroundColor, groundColor_);
    if (has(40, 4)) reserved40_ = Int32At(bytes, 40);
    if (has(44, 4)) reserved44_ = Int32At(bytes, 44);
    if (has(48, 4)) poemIndex_ = Int32At(bytes, 48);
    slide(52, TBPause);
    if (has(56, 4)) view_.SetSpinValue(SEFontSize, ClampToRange(SEFontSize, Int32At(bytes, 56)));
    if (has(60, 8)) widthFactor_ = DoubleAt(bytes, 60);
}

std::string TParsForm::BuildRecord() {
    auto flag = [&](ParsControl box) { return view_.Checked(box) ? 1u : 0u; };
    auto position = [&](ParsControl bar) {
        return static_cast<std::uint32_t>(ClampToRange(bar, view_.Position(bar)));
    };
    std::string r;
    PutInt32(r, russianUI_);
    PutInt32(r, flag(CBItalic));
    PutInt32(r, flag(CBBold));
    PutInt32(r, position(TBSpeed));
    PutInt32(r, position(TBSpeedDraw));
    PutInt32(r, flag(CBRandNumber));
    PutInt32(r, flag(CBDrawGround));
    PutInt32(r, fontColor_);
    PutInt32(r, pictColor_);
    PutInt32(r, groundColor_);
    PutInt32(r, static_cast<std::uint32_t>(reserved40_));
    PutInt32(r, static_cast<std::uint32_t>(reserved44_));
    PutInt32(r, static_cast<std::uint32_t>(poemIndex_));
    PutInt32(r, position(TBPause));
    PutInt32(r, static_cast<std::uint32_t>(SpinValue(view_.SpinText(SEFontSize))));
    PutDouble(r, widthFactor_);
    return r;
}

void TParsForm::SaveSettings() {
    WriteSettingsRecord(paths_.settingsFile, BuildRecord());
    if (!SaveCollection(poems_, paths_.collectionFile))
        view_.ShowMessage(ParsTexts().writeFileError);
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
    poems_.push_back({ParsTexts().listIsEmpty});
    items_.push_back(ParsTexts().listIsEmpty);
    view_.ComboAddItem(ParsTexts().listIsEmpty);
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
    poems_.at(static_cast<std::size_t>(poemIndex_)) = SplitMemoText(ReadMemo());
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
        .mustExist = false,
    };
    auto file = view_.RunOpenDialog(request);
    std::error_code ec;
    if (file && std::filesystem::exists(*file, ec)) {
        lastDir_ = file->parent_path();
        auto source = InstallSource::Open(*file);
        if (!source) {
            view_.ShowMessage(russianUI_ != 0 ? t.openErrorRussian : t.openErrorEnglish);
            return;
        }
        switch (view_.AskYesNoCancel(russianUI_ != 0 ? t.clearListRussian : t.clearListEnglish)) {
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
        // Even when reading fails half-way, the list must keep a poem to show.
        struct KeepNonEmpty {
            TParsForm& form;
            ~KeepNonEmpty() { form.AddPlaceholderIfEmpty(); }
        } keep{*this};
        source->ReadPoems([&](Poem&& poem) {
            items_.push_back(poem.front());
            view_.ComboAddItem(poem.front());
            poems_.push_back(std::move(poem));
        });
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
        .mustExist = false,
    };
    auto file = view_.RunSaveDialog(request);
    if (!file) return;
    lastDir_ = file->parent_path();
    if (!SaveCollection(poems_, *file)) view_.ShowMessage(ParsTexts().writeFileError);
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

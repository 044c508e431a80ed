// TParsForm: the settings dialog's state and event handlers. It edits the
// settings record and the poem collection through a ParsView and never
// touches a toolkit itself.
#pragma once

#include "ports/Canvas.h"
#include "settings/PenChoice.h"
#include "settings/Poems.h"
#include "settings/SaverSettings.h"
#include "settings/dialog/CollectionGuard.h"
#include "settings/dialog/ParsView.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veska {

class FileLocations;

struct ParsPaths {
    // The record, read and written; the pen's choice beside it (PenChoice.h).
    std::filesystem::path settingsFile;
    std::filesystem::path collectionFile; // the user's poems, written on OK and on close
    // The poems read when the dialog opens, when they are not the user's own
    // (the bundled collection of an installed saver): that file is never
    // written, and the user's copy only once the poems differ from it.
    // Empty: collectionFile.
    std::filesystem::path sharedCollection;
};

// The dialog's files where `places` puts them.
ParsPaths ParsPathsFor(const FileLocations& places);

class TParsForm {
public:
    TParsForm(ParsView& view, ParsPaths paths);

    // The form's life: FormCreate loads everything into the view; FormClose
    // stores the collection once more, however the dialog ends.
    void FormCreate();
    void FormClose();

    void LoadSettings();
    void SaveSettings();
    void SetLanguage(bool russian);
    void ShowPoem();
    void StorePoem();

    // Collection editor.
    void CBPoemsChange();
    void SpeedButton6Click(); // previous poem
    void SpeedButton7Click(); // next poem
    void SpeedButton2Click(); // add a blank poem
    void SpeedButton4Click(); // delete the poem
    void MemoChange();
    void MemoKeyUp();
    void SpeedButton8Click(); // install a collection
    void SpeedButton9Click(); // save the collection to a file
    // Bottom row and colours.
    void Button1Click();      // language
    void BitBtn2Click();      // OK
    void SpeedButton1Click(); // About
    void BBFontColorClick();
    void BBPictColorClick();
    void BBGroundColorClick();

    // What the user did to the poem chooser; each runs CBPoemsChange.
    void PoemChosen(std::int32_t index);          // an item picked from the list
    void PoemTitleTyped(const std::string& text); // the edit text typed

    std::uint8_t RussianUI() const { return russianUI_; }
    std::int32_t PoemIndex() const { return poemIndex_; }
    const PoemList& Poems() const { return poems_; }
    const std::vector<std::string>& PoemItems() const { return items_; }
    std::int32_t PoemItemIndex() const { return itemIndex_; }
    const std::string& PoemComboText() const { return comboText_; }
    const std::filesystem::path& LastDir() const { return lastDir_; }
    TColor Color(ParsControl button) const;

private:
    void ShowDesignTimeState();
    void ShowSettings(const TSaverSettings& settings);
    TSaverSettings ControlSettings();
    PenChoice ControlPen();
    void SaveCollection(const std::filesystem::path& file);
    void RefreshCounters();
    void SelectItem(std::int32_t index);
    void RunMemoRule();
    std::string ReadMemo();
    void ColorClick(ParsControl button);
    void AddPlaceholderIfEmpty();
    void AddItemsFrom(std::size_t firstPoem);

    ParsView& view_;
    ParsPaths paths_;

    // The fields no control shows, and the colours, start as the dialog's
    // defaults (see the constructor).
    std::uint8_t russianUI_;
    std::int32_t poemIndex_;
    PoemList poems_;
    // The shared collection as it was read; the user has no copy of it yet.
    std::optional<PoemList> sharedPoems_;
    std::filesystem::path lastDir_;
    std::int32_t reserved40_;
    std::int32_t reserved44_;
    double widthFactor_;
    TColor fontColor_;
    TColor pictColor_;
    TColor groundColor_;

    // The poem chooser as the user sees it.
    std::vector<std::string> items_;
    std::int32_t itemIndex_ = -1;
    std::string comboText_;

    bool lostCharsReported_ = false;
    bool unstorableReported_ = false;
    CollectionGuard collectionGuard_;
};

} // namespace veska

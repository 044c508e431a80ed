// What the settings dialog's logic asks of a window. A front end implements
// it with real controls; tests implement it with plain fields. All texts are
// Windows-1251 bytes; the view decodes them for display and encodes what the
// user typed.
#pragma once

#include "ports/Canvas.h"
#include "settings/dialog/ParsControls.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veska {

enum class DialogAnswer { Yes, No, Cancel };

struct FileFilter {
    std::string name;    // "collection's file"
    std::string pattern; // "*.pms"
};

struct FileDialogRequest {
    std::vector<FileFilter> filters;
    std::filesystem::path initialDir; // empty: the view's choice
    std::string defaultExtension;     // added to a name typed without one; may be empty
};

class ParsView {
public:
    virtual ~ParsView() = default;

    virtual void SetCaption(ParsControl control, const std::string& text) = 0;
    virtual void SetHint(ParsControl control, const std::string& text) = 0;
    // Redraws the whole window.
    virtual void Repaint() = 0;

    // The poem chooser. The logic keeps the items and the selection; the view
    // shows what it is told and reports the user's choices back.
    virtual void ComboSetItems(const std::vector<std::string>& items) = 0;
    virtual void ComboAddItem(const std::string& text) = 0;
    virtual void ComboDeleteItem(std::int32_t index) = 0;
    virtual void ComboSetItem(std::int32_t index, const std::string& text) = 0;
    // -1 removes the selection and empties the edit text.
    virtual void ComboSelect(std::int32_t index) = 0;
    virtual void ComboSetText(const std::string& text) = 0;

    // The memo's whole text, lines separated by line breaks. `lost` is set
    // when some typed characters had no Windows-1251 byte and became "?".
    virtual std::string MemoText(bool& lost) = 0;
    virtual void SetMemoLines(const std::vector<std::string>& lines) = 0;

    virtual void SetChecked(ParsControl control, bool checked) = 0;
    virtual bool Checked(ParsControl control) = 0;
    virtual void SetPosition(ParsControl control, std::int32_t position) = 0;
    virtual std::int32_t Position(ParsControl control) = 0;
    virtual void SetSpinValue(ParsControl control, std::int32_t value) = 0;
    virtual std::string SpinText(ParsControl control) = 0;
    virtual void SetColor(ParsControl control, TColor color) = 0;

    virtual void ShowMessage(const std::string& text) = 0;
    // `preset` is the answer Enter gives: No where Yes would destroy data.
    virtual DialogAnswer AskYesNoCancel(const std::string& text, DialogAnswer preset) = 0;
    virtual std::optional<std::filesystem::path>
    RunOpenDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path>
    RunSaveDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<TColor> RunColorDialog(TColor initial) = 0;
    // Shows the About box modally in the given language.
    virtual void ShowAbout(bool russian) = 0;
};

} // namespace veska

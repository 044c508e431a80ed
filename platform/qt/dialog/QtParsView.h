// The settings dialog's window in Qt Widgets: the controls at their places,
// wired to a TParsForm. Every control's object name is its name in the form
// (e.g. "BitBtn2"), so tests and tools can find it.
#pragma once

#include "settings/dialog/ParsForm.h"
#include "settings/dialog/ParsView.h"

#include <QDialog>

#include <functional>
#include <map>

class QComboBox;
class QPlainTextEdit;

namespace veska {

class QtParsView : public QDialog, public ParsView {
public:
    // `title` is the application's title, the caption of message boxes.
    explicit QtParsView(QString title, QWidget* parent = nullptr);

    // Connects the controls' events to the form's handlers.
    void Attach(TParsForm& form);
    QWidget* Control(ParsControl control) const;

    // Runs a handler; an error that escapes it is shown in an error box.
    void Guarded(const std::function<void()>& handler);

    void SetCaption(ParsControl control, const std::string& text) override;
    void SetHint(ParsControl control, const std::string& text) override;
    void Repaint() override;
    void ComboSetItems(const std::vector<std::string>& items) override;
    void ComboAddItem(const std::string& text) override;
    void ComboDeleteItem(std::int32_t index) override;
    void ComboSetItem(std::int32_t index, const std::string& text) override;
    void ComboSelect(std::int32_t index) override;
    void ComboSetText(const std::string& text) override;
    std::string MemoText(bool& lost) override;
    void SetMemoLines(const std::vector<std::string>& lines) override;
    void SetChecked(ParsControl control, bool checked) override;
    bool Checked(ParsControl control) override;
    void SetPosition(ParsControl control, std::int32_t position) override;
    std::int32_t Position(ParsControl control) override;
    void SetSpinValue(ParsControl control, std::int32_t value) override;
    std::string SpinText(ParsControl control) override;
    void SetColor(ParsControl control, TColor color) override;
    void ShowMessage(const std::string& text) override;
    DialogAnswer AskYesNoCancel(const std::string& text, DialogAnswer preset) override;
    std::optional<std::filesystem::path> RunOpenDialog(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> RunSaveDialog(const FileDialogRequest& request) override;
    std::optional<TColor> RunColorDialog(TColor initial) override;
    void ShowAbout(bool russian) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    std::optional<std::filesystem::path> RunFileDialog(const FileDialogRequest& request, bool save);
    // Keeps the chooser's selection where the form put it after Qt moved it.
    void RestoreSelection();

    QString title_;
    TParsForm* form_ = nullptr;
    std::map<ParsControl, QWidget*> controls_;
    QComboBox* combo_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    std::int32_t selected_ = -1;
};

} // namespace veska

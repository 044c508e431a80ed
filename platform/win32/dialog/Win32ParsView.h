// The settings dialog on Windows: a modal dialog (template IDD_PARS) whose
// controls are made from the shared control table, wired to TParsForm's
// handlers. Texts cross the view as Windows-1251 bytes and reach the
// controls as UTF-16, so Russian reads right on a Windows of any language.
#pragma once

#include "platform/win32/Win32.h"
#include "settings/dialog/ParsForm.h"
#include "settings/dialog/ParsView.h"

#include <functional>
#include <map>
#include <string>

namespace veska::win32 {

class Win32ParsView final : public ParsView {
public:
    // `title` captions the message boxes (the application's title, UTF-8).
    explicit Win32ParsView(std::string title);
    ~Win32ParsView() override;
    Win32ParsView(const Win32ParsView&) = delete;
    Win32ParsView& operator=(const Win32ParsView&) = delete;

    // Shows the dialog modally: FormCreate once the controls exist, the
    // user's session, then FormClose however the dialog ended.
    // Modal to `owner` when it is a window.
    void Run(TParsForm& form, HWND owner = nullptr);

    // The dialog window while it runs (tests find their controls through it).
    HWND Window() const { return dialog_; }
    HWND Control(ParsControl control) const;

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

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MemoProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Build();
    void Command(int id, int notification);
    void CloseWithOk();
    int Scaled(int pixels) const;
    std::optional<std::filesystem::path> RunFileDialog(const FileDialogRequest& request, bool save);
    // Runs a handler; an error it raises is shown the framework's way.
    void Guarded(const std::function<void()>& handler);

    std::wstring title_;
    TParsForm* form_ = nullptr;
    HWND dialog_ = nullptr;
    HWND tooltip_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH faceBrush_ = nullptr;
    int dpi_ = 96;
    std::map<ParsControl, HWND> controls_;
    std::map<ParsControl, TColor> colors_;
    std::map<ParsControl, HICON> icons_;
    bool settingMemo_ = false;
    bool created_ = false;
    COLORREF customColors_[16] = {};
};

} // namespace veska::win32

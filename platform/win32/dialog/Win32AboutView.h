// The About box on Windows: a borderless black box with a raised panel,
// the product's names, two links that light up under the mouse, and "Ok".
#pragma once

#include "host/about/AboutForm.h"
#include "host/about/AboutLayout.h"
#include "host/about/AboutView.h"
#include "platform/win32/Win32.h"
#include "pline/Plines.h"

#include <map>
#include <string>

namespace veska::win32 {

class Win32AboutView final : public AboutView {
public:
    Win32AboutView();
    ~Win32AboutView() override;
    Win32AboutView(const Win32AboutView&) = delete;
    Win32AboutView& operator=(const Win32AboutView&) = delete;

    // Shows the box modally over `owner` until it closes.
    void Run(HWND owner, TAboutForm& form);
    HWND Window() const { return window_; }

    void SetText(AboutLabel label, const std::string& text) override;
    void SetLinkHot(AboutLink link, bool hot) override;
    void Repaint() override;
    void CloseOk() override;
    void OpenUrl(const std::string& url) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Build();
    void Paint(HDC dc);
    int Scaled(int pixels) const;
    // A place on the panel in client pixels at this DPI.
    RECT OnBox(const AboutRect& r) const;
    // The label under a point of the client area, if any.
    bool LabelAt(POINT point, AboutLabel& label) const;
    bool IsHot(AboutLabel label) const;

    struct LabelFonts {
        HFONT Cold = nullptr, Hot = nullptr; // hot: underlined
    };

    TAboutForm* form_ = nullptr;
    HWND window_ = nullptr;
    HWND button_ = nullptr;
    int dpi_ = 96;
    std::map<AboutLabel, std::wstring> texts_;
    bool mailHot_ = false;
    bool webHot_ = false;
    std::map<AboutLabel, LabelFonts> fonts_;
    HFONT normal_ = nullptr; // the button's
    TPline art_{3};
    AboutLabel pressed_ = AboutLabel::Button1;
    bool pressing_ = false;
};

// Creates the About box's logic and view, shows it over `owner` in the
// given language and frees both.
void RunAboutBox(HWND owner, bool russian);

} // namespace veska::win32

#include "platform/win32/dialog/Win32AboutView.h"

#include "host/about/AboutArt.h"
#include "host/about/AboutLayout.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/Resources.h"
#include "platform/win32/Shell.h"
#include "platform/win32/WideText.h"
#include "settings/FileLocations.h"

#include <commctrl.h>
#include <windowsx.h>

namespace veska::win32 {
namespace {

constexpr int kButtonId = 1;

HFONT MakeFont(int pixels, bool bold, bool underline) {
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE,
                       RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

} // namespace

Win32AboutView::Win32AboutView() = default;

Win32AboutView::~Win32AboutView() {
    for (auto& [label, fonts] : fonts_)
        for (HFONT font : {fonts.Cold, fonts.Hot})
            if (font) DeleteObject(font);
    if (normal_) DeleteObject(normal_);
}

int Win32AboutView::Scaled(int pixels) const {
    return MulDiv(pixels, dpi_, 96);
}

RECT Win32AboutView::OnBox(const AboutRect& r) const {
    return RECT{Scaled(kAboutInset + r.Left), Scaled(kAboutInset + r.Top),
                Scaled(kAboutInset + r.Left + r.Width), Scaled(kAboutInset + r.Top + r.Height)};
}

void Win32AboutView::Run(HWND owner, TAboutForm& form) {
    form_ = &form;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VESKA_IDD_ABOUT), owner,
                    &Win32AboutView::DialogProc, reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
}

INT_PTR CALLBACK Win32AboutView::DialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<Win32AboutView*>(lParam)->window_ = window;
    }
    auto* self = reinterpret_cast<Win32AboutView*>(GetWindowLongPtrW(window, DWLP_USER));
    return self ? self->Handle(msg, wParam, lParam) : FALSE;
}

LRESULT CALLBACK Win32AboutView::ButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    // The button counts as the panel: moving onto it cools both links.
    if (msg == WM_MOUSEMOVE) reinterpret_cast<Win32AboutView*>(self)->form_->Panel1MouseMove();
    return DefSubclassProc(window, msg, wParam, lParam);
}

void Win32AboutView::Build() {
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    for (const auto& place : AboutLabelPlaces()) {
        auto& fonts = fonts_[place.Id];
        fonts.Cold = MakeFont(Scaled(place.Pixels), place.Bold, false);
        fonts.Hot = MakeFont(Scaled(place.Pixels), place.Bold, true);
    }
    normal_ = MakeFont(Scaled(kAboutTextPixels), false, false);
    const RECT art = OnBox(kAboutArt);
    BuildAboutArtPath(FileLocations(ExecutablePath(), KnownUserFolders()).FontFile(),
                      art.right - art.left, art.bottom - art.top, art_);

    // No border: the client area is the whole box, centred on the screen.
    const int width = Scaled(kAboutWidth), height = Scaled(kAboutHeight);
    SetWindowPos(window_, HWND_TOP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, 0);
    const RECT button = OnBox(kAboutButton);
    button_ = CreateWindowExW(0, WC_BUTTONW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, button.left,
                              button.top, button.right - button.left, button.bottom - button.top,
                              window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)),
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(normal_), FALSE);
    SetWindowSubclass(button_, &Win32AboutView::ButtonProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetFocus(button_);
}

bool Win32AboutView::LabelAt(POINT point, AboutLabel& label) const {
    for (const auto& place : AboutLabelPlaces()) {
        RECT r = OnBox(place.Place);
        if (PtInRect(&r, point)) {
            label = place.Id;
            return true;
        }
    }
    return false;
}

bool Win32AboutView::IsHot(AboutLabel label) const {
    return (label == AboutLabel::LMail && mailHot_) || (label == AboutLabel::LWWW && webHot_);
}

void Win32AboutView::Paint(HDC dc) {
    RECT all;
    GetClientRect(window_, &all);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT panel{Scaled(kAboutInset), Scaled(kAboutInset), all.right - Scaled(kAboutInset),
               all.bottom - Scaled(kAboutInset)};
    FillRect(dc, &panel, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &panel, BDR_RAISEDINNER, BF_RECT);

    // The artwork, built at this DPI's size: its strokes are drawn, not
    // stretched.
    const RECT art = OnBox(kAboutArt);
    const POINT origin{art.left, art.top};
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    {
        GdiCanvas canvas(dc);
        DrawAboutArt(canvas, art_);
    }
    SetViewportOrgEx(dc, 0, 0, nullptr);

    SetBkMode(dc, TRANSPARENT);
    for (const auto& place : AboutLabelPlaces()) {
        auto text = texts_.find(place.Id);
        if (text == texts_.end()) continue;
        const bool hot = IsHot(place.Id);
        SetTextColor(dc, place.Navy ? kAboutNavy : hot ? kAboutHotLink : kAboutColdLink);
        const auto& fonts = fonts_.at(place.Id);
        HGDIOBJ old = SelectObject(dc, hot ? fonts.Hot : fonts.Cold);
        RECT r = OnBox(place.Place);
        // A text of two lines (the credits) breaks where it says.
        const bool oneLine = text->second.find(L'\n') == std::wstring::npos;
        DrawTextW(dc, text->second.c_str(), static_cast<int>(text->second.size()), &r,
                  DT_LEFT | DT_TOP | DT_NOPREFIX | (oneLine ? DT_SINGLELINE : 0));
        SelectObject(dc, old);
    }
}

INT_PTR Win32AboutView::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        Build();
        form_->FormCreate();
        form_->FormShow();
        return FALSE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        Paint(dc);
        EndPaint(window_, &ps);
        return TRUE;
    }
    case WM_SETCURSOR: {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(window_, &p);
        AboutLabel label;
        if (LabelAt(p, label) && (label == AboutLabel::LMail || label == AboutLabel::LWWW)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    }
    case WM_MOUSEMOVE: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        AboutLabel label;
        const bool onLabel = LabelAt(p, label);
        if (onLabel && label == AboutLabel::LMail)
            form_->LMailMouseMove();
        else if (onLabel && label == AboutLabel::LWWW)
            form_->LWWWMouseMove();
        else
            form_->Panel1MouseMove();
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        pressing_ = LabelAt(p, pressed_);
        if (pressing_) SetCapture(window_);
        return TRUE;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // A link acts on the release of any button, like a label's mouse-up.
        if (pressing_) {
            pressing_ = false;
            ReleaseCapture();
            if (pressed_ == AboutLabel::LMail) form_->LMailMouseUp();
            if (pressed_ == AboutLabel::LWWW) form_->LWWWMouseUp();
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kButtonId || LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            form_->Button1Click();
        return TRUE;
    default:
        return FALSE;
    }
}

void Win32AboutView::SetText(AboutLabel label, const std::string& text) {
    if (label == AboutLabel::Button1) {
        SetWindowTextW(button_, Cp1251ToWide(text).c_str());
        return;
    }
    texts_[label] = Cp1251ToWide(text);
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32AboutView::SetLinkHot(AboutLink link, bool hot) {
    (link == AboutLink::Mail ? mailHot_ : webHot_) = hot;
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32AboutView::Repaint() {
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32AboutView::CloseOk() {
    EndDialog(window_, IDOK);
}

void Win32AboutView::OpenUrl(const std::string& url) {
    win32::OpenUrl(window_, Utf8ToWide(url));
}

void RunAboutBox(HWND owner, bool russian) {
    Win32AboutView view;
    TAboutForm form(view);
    form.RussianUI = russian;
    view.Run(owner, form);
}

} // namespace veska::win32

#include "platform/win32/dialog/Win32AboutView.h"

#include "platform/win32/Resources.h"
#include "platform/win32/Shell.h"
#include "platform/win32/WideText.h"
#include "platform/win32/dialog/ButtonArt.h"

#include <commctrl.h>
#include <windowsx.h>

namespace veska::win32 {
namespace {

constexpr int kWidth = 396;
constexpr int kHeight = 257;
constexpr int kInset = 5;
constexpr COLORREF kNavy = RGB(0, 0, 128);

struct LabelPlace {
    AboutLabel id;
    int left, top, width, height;
    bool navy;
};

// Places on the panel (386 x 247): the artwork on the left, the names on the
// right, the links along the bottom beside the button.
constexpr LabelPlace kLabels[] = {
    {AboutLabel::Label1, 184, 14, 196, 14, true},   {AboutLabel::Label2, 184, 28, 196, 42, false},
    {AboutLabel::Label3, 186, 70, 196, 14, false},  {AboutLabel::Label4, 184, 96, 196, 14, true},
    {AboutLabel::Label6, 184, 112, 196, 14, true},  {AboutLabel::Label5, 184, 136, 196, 14, false},
    {AboutLabel::Label8, 184, 152, 196, 14, false}, {AboutLabel::LMail, 12, 196, 280, 17, false},
    {AboutLabel::LWWW, 12, 216, 280, 17, false},
};
constexpr RECT kArt{6, 6, 176, 190};
constexpr RECT kButton{298, 212, 373, 235};
constexpr int kButtonId = 1;

HFONT MakeFont(int pixels, bool bold, bool underline) {
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE,
                       RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

} // namespace

Win32AboutView::Win32AboutView() = default;

Win32AboutView::~Win32AboutView() {
    for (HFONT font : {normal_, bold_, title_, link_, hotLink_})
        if (font) DeleteObject(font);
}

int Win32AboutView::Scaled(int pixels) const {
    return MulDiv(pixels, dpi_, 96);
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
    normal_ = MakeFont(Scaled(11), false, false);
    bold_ = MakeFont(Scaled(11), true, false);
    title_ = MakeFont(Scaled(35), true, false);
    link_ = MakeFont(Scaled(13), false, false);
    hotLink_ = MakeFont(Scaled(13), false, true);

    // No border: the client area is the whole box, centred on the screen.
    const int width = Scaled(kWidth), height = Scaled(kHeight);
    SetWindowPos(window_, HWND_TOP, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, 0);
    button_ =
        CreateWindowExW(0, WC_BUTTONW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        Scaled(kInset + kButton.left), Scaled(kInset + kButton.top),
                        Scaled(kButton.right - kButton.left), Scaled(kButton.bottom - kButton.top),
                        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)),
                        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(normal_), FALSE);
    SetWindowSubclass(button_, &Win32AboutView::ButtonProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetFocus(button_);
}

RECT Win32AboutView::Place(AboutLabel label) const {
    for (const auto& place : kLabels)
        if (place.id == label)
            return RECT{Scaled(kInset + place.left), Scaled(kInset + place.top),
                        Scaled(kInset + place.left + place.width),
                        Scaled(kInset + place.top + place.height)};
    return RECT{};
}

bool Win32AboutView::LabelAt(POINT point, AboutLabel& label) const {
    for (const auto& place : kLabels) {
        RECT r = Place(place.id);
        if (PtInRect(&r, point)) {
            label = place.id;
            return true;
        }
    }
    return false;
}

HFONT Win32AboutView::FontFor(AboutLabel label) const {
    switch (label) {
    case AboutLabel::Label2:
        return title_;
    case AboutLabel::Label3:
        return bold_;
    case AboutLabel::LMail:
        return mailHot_ ? hotLink_ : link_;
    case AboutLabel::LWWW:
        return webHot_ ? hotLink_ : link_;
    default:
        return normal_;
    }
}

void Win32AboutView::Paint(HDC dc) {
    RECT all;
    GetClientRect(window_, &all);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT panel{Scaled(kInset), Scaled(kInset), all.right - Scaled(kInset),
               all.bottom - Scaled(kInset)};
    FillRect(dc, &panel, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &panel, BDR_RAISEDINNER, BF_RECT);

    // The artwork, drawn at 96 dpi and stretched with the box.
    RECT art{Scaled(kInset + kArt.left), Scaled(kInset + kArt.top), Scaled(kInset + kArt.right),
             Scaled(kInset + kArt.bottom)};
    DrawAboutArt(dc, art);

    SetBkMode(dc, TRANSPARENT);
    for (const auto& place : kLabels) {
        auto text = texts_.find(place.id);
        if (text == texts_.end()) continue;
        COLORREF color = place.navy ? kNavy : RGB(0, 0, 0);
        if ((place.id == AboutLabel::LMail && mailHot_) ||
            (place.id == AboutLabel::LWWW && webHot_))
            color = RGB(255, 0, 0);
        SetTextColor(dc, color);
        HGDIOBJ old = SelectObject(dc, FontFor(place.id));
        RECT r = Place(place.id);
        DrawTextW(dc, text->second.c_str(), static_cast<int>(text->second.size()), &r,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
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

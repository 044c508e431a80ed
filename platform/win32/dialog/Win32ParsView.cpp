#include "platform/win32/dialog/Win32ParsView.h"

#include "platform/win32/Resources.h"
#include "platform/win32/WideText.h"
#include "platform/win32/dialog/ButtonArt.h"
#include "platform/win32/dialog/Win32AboutView.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cwchar>
#include <exception>
#include <stdexcept>
#include <vector>

namespace veska::win32 {
namespace {

using enum ParsControl;

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr int kFirstId = 1000;

int IdOf(ParsControl control) {
    return control == BitBtn2 ? IDOK : kFirstId + static_cast<int>(control);
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// "name|*.ext|..." as the file dialogs want it: pairs of strings, each ended
// by a null, the whole ended by another.
std::wstring FilterText(const std::vector<FileFilter>& filters) {
    std::wstring text;
    for (const auto& filter : filters) {
        text += Utf8ToWide(filter.name);
        text += L'\0';
        text += Utf8ToWide(filter.pattern);
        text += L'\0';
    }
    text += L'\0';
    return text;
}

} // namespace

Win32ParsView::Win32ParsView(std::string title) : title_(Utf8ToWide(title)) {}

Win32ParsView::~Win32ParsView() {
    for (auto& [control, icon] : icons_)
        if (icon) DestroyIcon(icon);
    if (font_) DeleteObject(font_);
    if (faceBrush_) DeleteObject(faceBrush_);
}

void Win32ParsView::Run(TParsForm& form, HWND owner) {
    form_ = &form;
    if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VESKA_IDD_PARS), owner,
                    &Win32ParsView::DialogProc, reinterpret_cast<LPARAM>(this));
    // However the dialog ended, the collection is stored once more.
    if (created_) Guarded([&] { form.FormClose(); });
    dialog_ = nullptr;
    controls_.clear();
}

HWND Win32ParsView::Control(ParsControl control) const {
    if (control == Form) return dialog_;
    auto it = controls_.find(control);
    if (it == controls_.end()) throw std::logic_error("Win32ParsView: no such control");
    return it->second;
}

int Win32ParsView::Scaled(int pixels) const {
    return MulDiv(pixels, dpi_, 96);
}

void Win32ParsView::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        MessageBoxW(dialog_, Utf8ToWide(e.what()).c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
    }
}

INT_PTR CALLBACK Win32ParsView::DialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<Win32ParsView*>(lParam)->dialog_ = window;
    }
    auto* self = reinterpret_cast<Win32ParsView*>(GetWindowLongPtrW(window, DWLP_USER));
    return self ? self->Handle(msg, wParam, lParam) : FALSE;
}

LRESULT CALLBACK Win32ParsView::MemoProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
    LRESULT result = DefSubclassProc(window, msg, wParam, lParam);
    if (msg == WM_KEYUP) {
        auto* view = reinterpret_cast<Win32ParsView*>(self);
        view->Guarded([view] { view->form_->MemoKeyUp(); });
    }
    return result;
}

void Win32ParsView::Build() {
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    HINSTANCE instance = GetModuleHandleW(nullptr);

    // The client area of the form, centred on the primary screen.
    RECT frame{0, 0, Scaled(kParsClientWidth), Scaled(kParsClientHeight)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog_, GWL_EXSTYLE)));
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(dialog_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);

    font_ = CreateFontW(-Scaled(kParsFontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    faceBrush_ = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    SendMessageW(dialog_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    auto make = [&](const wchar_t* cls, DWORD style, DWORD exStyle, int left, int top, int w, int h,
                    int id) {
        HWND control =
            CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | style, Scaled(left),
                            Scaled(top), Scaled(w), Scaled(h), dialog_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };

    for (const auto& place : ParsControlPlaces()) {
        const int id = IdOf(place.id);
        const int l = place.left, t = place.top, w = place.width, h = place.height;
        HWND control = nullptr;
        switch (place.kind) {
        case ControlKind::ComboBox:
            // The height of a drop-down combo box includes its open list.
            control = make(WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                           0, l, t, w, h + 200, id);
            SendMessageW(control, CB_SETITEMHEIGHT, 0, Scaled(13));
            break;
        case ControlKind::ArrowButton:
            control = make(WC_BUTTONW, BS_OWNERDRAW, 0, l, t, w, h, id);
            break;
        case ControlKind::Memo:
            control = make(WC_EDITW,
                           WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                               ES_AUTOHSCROLL | ES_WANTRETURN,
                           WS_EX_CLIENTEDGE, l, t, w, h, id);
            SetWindowSubclass(control, &Win32ParsView::MemoProc, 1,
                              reinterpret_cast<DWORD_PTR>(this));
            break;
        case ControlKind::PushButton: {
            control = make(WC_BUTTONW,
                           WS_TABSTOP | (place.id == BitBtn2 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0,
                           l, t, w, h, id);
            HICON icon = MakeButtonIcon(place.picture, Scaled(16));
            if (icon) {
                icons_[place.id] = icon;
                SendMessageW(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
            }
            break;
        }
        case ControlKind::Label:
            control = make(WC_STATICW,
                           SS_NOPREFIX | SS_NOTIFY |
                               (place.labelStyle == LabelStyle::NavyRight ? SS_RIGHT : SS_LEFT),
                           0, l, t, w, h, id);
            break;
        case ControlKind::SpinEdit: {
            control = make(WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, l, t, w, h, id);
            const auto& range = RangeOf(place.id);
            HWND updown = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                          WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT |
                                              UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                          0, 0, 0, 0, dialog_, nullptr, instance, nullptr);
            SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(control), 0);
            SendMessageW(updown, UDM_SETRANGE32, range.min, range.max);
            break;
        }
        case ControlKind::CheckBox:
            control = make(WC_BUTTONW,
                           WS_TABSTOP | BS_AUTOCHECKBOX | (place.captionLeft ? BS_LEFTTEXT : 0), 0,
                           l, t, w, h, id);
            break;
        case ControlKind::ColorButton:
            control = make(WC_BUTTONW, WS_TABSTOP | BS_OWNERDRAW, 0, l, t, w, h, id);
            break;
        case ControlKind::TrackBar: {
            control = make(TRACKBAR_CLASSW,
                           WS_TABSTOP | TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH, 0,
                           l, t, w, h, id);
            const auto& range = RangeOf(place.id);
            SendMessageW(control, TBM_SETRANGEMIN, FALSE, range.min);
            SendMessageW(control, TBM_SETRANGEMAX, FALSE, range.max);
            SendMessageW(control, TBM_SETPAGESIZE, 0, range.pageStep);
            SendMessageW(control, TBM_SETLINESIZE, 0, 1);
            SendMessageW(control, TBM_SETTICFREQ, range.tickEvery, 0);
            SendMessageW(control, TBM_SETTHUMBLENGTH, Scaled(12), 0);
            break;
        }
        }
        controls_[place.id] = control;
    }
    // The bevels go behind every control.
    for (const auto& bevel : ParsBevelFrames()) {
        HWND frameWindow =
            make(WC_STATICW, bevel.topLineOnly ? SS_ETCHEDHORZ : SS_ETCHEDFRAME, 0, bevel.left,
                 bevel.top, bevel.width, bevel.topLineOnly ? 2 : bevel.height, -1);
        SetWindowPos(frameWindow, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    tooltip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, dialog_, nullptr, instance, nullptr);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(400));
    SetFocus(Control(Memo));
}

INT_PTR Win32ParsView::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        Build();
        Guarded([this] {
            form_->FormCreate();
            created_ = true;
        });
        if (!created_) EndDialog(dialog_, IDABORT);
        return FALSE; // the focus was set by Build
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog_, IDCANCEL);
        return TRUE;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const auto control = static_cast<ParsControl>(static_cast<int>(wParam) - kFirstId);
        if (control == SpeedButton6 || control == SpeedButton7) {
            DrawArrowButton(item, PlaceOf(control).picture);
        } else {
            DrawColorButton(item, colors_[control], Scaled(kColorBarHeight));
        }
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        HWND control = reinterpret_cast<HWND>(lParam);
        const int id = GetDlgCtrlID(control);
        COLORREF text = RGB(0, 0, 0);
        if (id >= kFirstId) {
            const auto which = static_cast<ParsControl>(id - kFirstId);
            for (const auto& place : ParsControlPlaces())
                if (place.id == which && place.kind == ControlKind::Label &&
                    place.labelStyle != LabelStyle::Plain)
                    text = kNavy;
        }
        SetTextColor(dc, text);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(faceBrush_);
    }
    case WM_CTLCOLOREDIT: {
        HWND control = reinterpret_cast<HWND>(lParam);
        if (controls_.count(Memo) && control == controls_[Memo]) {
            // The memo wears the button face, as the form's design has it.
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(faceBrush_);
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

void Win32ParsView::Command(int id, int notification) {
    if (id == IDOK) {
        CloseWithOk();
        return;
    }
    // The dialog has no Cancel: Escape does not close it.
    if (id == IDCANCEL || id < kFirstId) return;
    const auto control = static_cast<ParsControl>(id - kFirstId);
    TParsForm& form = *form_;
    switch (control) {
    case CBPoems:
        if (notification == CBN_SELCHANGE) {
            const auto index =
                static_cast<std::int32_t>(SendMessageW(Control(CBPoems), CB_GETCURSEL, 0, 0));
            Guarded([&] { form.PoemChosen(index); });
        } else if (notification == CBN_EDITCHANGE) {
            const std::string text = WideToCp1251(WindowText(Control(CBPoems)));
            Guarded([&] { form.PoemTitleTyped(text); });
        }
        return;
    case Memo:
        if (notification == EN_CHANGE && !settingMemo_) Guarded([&] { form.MemoChange(); });
        return;
    case SEFontSize:
        if (notification == EN_KILLFOCUS) {
            // A typed number is brought into the range when the focus leaves.
            const std::wstring text = WindowText(Control(SEFontSize));
            wchar_t* end = nullptr;
            const long value = std::wcstol(text.c_str(), &end, 10);
            if (!text.empty() && end && *end == L'\0') {
                const std::int32_t clamped =
                    ClampToRange(SEFontSize, static_cast<std::int32_t>(value));
                if (clamped != value) SetSpinValue(SEFontSize, clamped);
            }
        }
        return;
    default:
        break;
    }
    if (notification != BN_CLICKED) return;
    switch (control) {
    case SpeedButton6:
        Guarded([&] { form.SpeedButton6Click(); });
        break;
    case SpeedButton7:
        Guarded([&] { form.SpeedButton7Click(); });
        break;
    case SpeedButton2:
        Guarded([&] { form.SpeedButton2Click(); });
        break;
    case SpeedButton4:
        Guarded([&] { form.SpeedButton4Click(); });
        break;
    case SpeedButton8:
        Guarded([&] { form.SpeedButton8Click(); });
        break;
    case SpeedButton9:
        Guarded([&] { form.SpeedButton9Click(); });
        break;
    case Button1:
        Guarded([&] { form.Button1Click(); });
        break;
    case SpeedButton1:
        Guarded([&] { form.SpeedButton1Click(); });
        break;
    case BBFontColor:
        Guarded([&] { form.BBFontColorClick(); });
        break;
    case BBPictColor:
        Guarded([&] { form.BBPictColorClick(); });
        break;
    case BBGroundColor:
        Guarded([&] { form.BBGroundColorClick(); });
        break;
    default:
        break;
    }
}

void Win32ParsView::CloseWithOk() {
    // Enter presses OK without moving the focus; taking it here lets the
    // spin edit bring a typed number into its range first, as a click does.
    SetFocus(Control(BitBtn2));
    // OK closes the dialog even when storing fails; the error is shown first.
    Guarded([this] { form_->BitBtn2Click(); });
    EndDialog(dialog_, IDOK);
}

void Win32ParsView::SetCaption(ParsControl control, const std::string& text) {
    SetWindowTextW(Control(control), Cp1251ToWide(text).c_str());
}

void Win32ParsView::SetHint(ParsControl control, const std::string& text) {
    std::wstring hint = Cp1251ToWide(text);
    std::vector<HWND> targets{Control(control)};
    if (control == CBPoems) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(Control(control), &info) && info.hwndItem)
            targets.push_back(info.hwndItem);
    }
    for (HWND target : targets) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = dialog_;
        tool.uId = reinterpret_cast<UINT_PTR>(target);
        tool.lpszText = hint.data();
        if (!SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool)) ||
            !SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Win32ParsView::Repaint() {
    InvalidateRect(dialog_, nullptr, TRUE);
}

void Win32ParsView::ComboSetItems(const std::vector<std::string>& items) {
    HWND combo = Control(CBPoems);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const auto& item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Cp1251ToWide(item).c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextW(combo, L"");
}

void Win32ParsView::ComboAddItem(const std::string& text) {
    SendMessageW(Control(CBPoems), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Cp1251ToWide(text).c_str()));
}

void Win32ParsView::ComboDeleteItem(std::int32_t index) {
    SendMessageW(Control(CBPoems), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void Win32ParsView::ComboSetItem(std::int32_t index, const std::string& text) {
    HWND combo = Control(CBPoems);
    const auto selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    const std::wstring edit = WindowText(combo);
    // A list item cannot be renamed in place: replace it, keeping what shows.
    SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(Cp1251ToWide(text).c_str()));
    if (selected != CB_ERR && selected != index) SendMessageW(combo, CB_SETCURSEL, selected, 0);
    SetWindowTextW(combo, edit.c_str());
}

void Win32ParsView::ComboSelect(std::int32_t index) {
    HWND combo = Control(CBPoems);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (index < 0) SetWindowTextW(combo, L"");
}

void Win32ParsView::ComboSetText(const std::string& text) {
    SetWindowTextW(Control(CBPoems), Cp1251ToWide(text).c_str());
}

std::string Win32ParsView::MemoText(bool& lost) {
    std::wstring text = WindowText(Control(Memo));
    std::wstring lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            lines += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else {
            lines += text[i];
        }
    }
    return WideToCp1251(lines, &lost);
}

void Win32ParsView::SetMemoLines(const std::vector<std::string>& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += L"\r\n";
        text += Cp1251ToWide(lines[i]);
    }
    settingMemo_ = true;
    SetWindowTextW(Control(Memo), text.c_str());
    settingMemo_ = false;
}

void Win32ParsView::SetChecked(ParsControl control, bool checked) {
    SendMessageW(Control(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Win32ParsView::Checked(ParsControl control) {
    return SendMessageW(Control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32ParsView::SetPosition(ParsControl control, std::int32_t position) {
    SendMessageW(Control(control), TBM_SETPOS, TRUE, position);
}

std::int32_t Win32ParsView::Position(ParsControl control) {
    return static_cast<std::int32_t>(SendMessageW(Control(control), TBM_GETPOS, 0, 0));
}

void Win32ParsView::SetSpinValue(ParsControl control, std::int32_t value) {
    SetWindowTextW(Control(control), std::to_wstring(value).c_str());
}

std::string Win32ParsView::SpinText(ParsControl control) {
    return WideToCp1251(WindowText(Control(control)));
}

void Win32ParsView::SetColor(ParsControl control, TColor color) {
    colors_[control] = color;
    InvalidateRect(Control(control), nullptr, FALSE);
}

void Win32ParsView::ShowMessage(const std::string& text) {
    MessageBoxW(dialog_, Cp1251ToWide(text).c_str(), title_.c_str(), MB_OK);
}

DialogAnswer Win32ParsView::AskYesNoCancel(const std::string& text, DialogAnswer preset) {
    const UINT defaultButton = preset == DialogAnswer::Yes  ? MB_DEFBUTTON1
                               : preset == DialogAnswer::No ? MB_DEFBUTTON2
                                                            : MB_DEFBUTTON3;
    switch (MessageBoxW(dialog_, Cp1251ToWide(text).c_str(), L"Confirm",
                        MB_YESNOCANCEL | MB_ICONQUESTION | defaultButton)) {
    case IDYES:
        return DialogAnswer::Yes;
    case IDNO:
        return DialogAnswer::No;
    default:
        return DialogAnswer::Cancel;
    }
}

std::optional<std::filesystem::path> Win32ParsView::RunFileDialog(const FileDialogRequest& request,
                                                                  bool save) {
    const std::wstring filter = FilterText(request.filters);
    const std::wstring initialDir = request.initialDir.wstring();
    const std::wstring extension = Utf8ToWide(request.defaultExtension);
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = dialog_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    return std::filesystem::path(file.c_str());
}

std::optional<std::filesystem::path>
Win32ParsView::RunOpenDialog(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<std::filesystem::path>
Win32ParsView::RunSaveDialog(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<TColor> Win32ParsView::RunColorDialog(TColor initial) {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = dialog_;
    dialog.rgbResult = initial & 0x00FFFFFF;
    dialog.lpCustColors = customColors_;
    dialog.Flags = CC_RGBINIT | CC_ANYCOLOR;
    if (!ChooseColorW(&dialog)) return std::nullopt;
    return static_cast<TColor>(dialog.rgbResult);
}

void Win32ParsView::ShowAbout(bool russian) {
    RunAboutBox(dialog_, russian);
}

} // namespace veska::win32

#include "platform/win32/Win32System.h"

#include "platform/win32/InstanceLock.h"
#include "platform/win32/Shell.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/WideText.h"

namespace veska::win32 {
namespace {

class MutexLock final : public ::veska::InstanceLock {
public:
    explicit MutexLock(const std::wstring& name) : lock_(name.c_str()) {}
    bool Taken() const { return !lock_.HeldElsewhere(); }

private:
    win32::InstanceLock lock_;
};

class LoadedLibrary final : public OptionalLibrary {
public:
    explicit LoadedLibrary(const std::string& fileName) : library_(fileName.c_str()) {}
    bool Loaded() const { return library_.Loaded(); }
    ProcAddress Lookup(const std::string& entry) override {
        return library_.Entry<ProcAddress>(entry.c_str());
    }

private:
    SystemLibrary library_;
};

// The message text may break lines with CR alone; the box wants CR LF.
std::wstring WithWindowsLineBreaks(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            out += L"\r\n";
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else if (text[i] == L'\n') {
            out += L"\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::unique_ptr<::veska::InstanceLock> Win32System::LockInstance(const std::string& name) {
    auto lock = std::make_unique<MutexLock>(Utf8ToWide(name));
    if (!lock->Taken()) return nullptr;
    return lock;
}

std::unique_ptr<OptionalLibrary> Win32System::LoadSystemLibrary(const std::string& fileName) {
    auto library = std::make_unique<LoadedLibrary>(fileName);
    if (!library->Loaded()) return nullptr;
    return library;
}

void Win32System::OpenUrl(const std::string& url) {
    win32::OpenUrl(GetActiveWindow(), Utf8ToWide(url));
}

void Win32System::ShowMessage(const std::string& text) {
    ShowMessageBox(GetActiveWindow(), WithWindowsLineBreaks(Utf8ToWide(text)), Utf8ToWide(title_),
                   MB_OK);
}

UserFolders Win32System::Folders() {
    return KnownUserFolders();
}

std::string Win32System::UserLanguage() {
    // The display language the user chose, as a tag such as "ru-RU".
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
    return WideToUtf8(name);
}

std::string Win32System::ExecutablePath() {
    return WideToUtf8(win32::ExecutablePath().native());
}

} // namespace veska::win32

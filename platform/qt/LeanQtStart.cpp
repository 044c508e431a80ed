#include "platform/qt/LeanQtStart.h"

#include <QGuiApplication>
#include <cstdlib>

#include "host/cli/Modes.h"

namespace veska {

namespace {

constexpr const char* kInputMethod = "QT_IM_MODULE";

} // namespace

bool ShowsOnlyAPage(const ExtraMode& mode, const std::vector<std::string>& args) {
    switch (mode.Kind) {
    case ExtraModeKind::Window:
    case ExtraModeKind::Root:
    case ExtraModeKind::WindowId:
        return true;
    case ExtraModeKind::None: {
        const std::optional<char> letter = ModeLetter(args);
        return letter == 'S' || (letter == 'P' && args.size() >= 2);
    }
    case ExtraModeKind::Render:
    case ExtraModeKind::Help:
    case ExtraModeKind::Version:
    case ExtraModeKind::Idle:
        break;
    }
    return false;
}

LeanQtStart::LeanQtStart(bool pageOnly) {
    if (!pageOnly) return;
    changed_ = true;
    if (const char* method = std::getenv(kInputMethod)) inputMethod_ = method;
    // "none" names no plugin; Qt's X11 plugin then loads no input method at
    // all instead of its default, the compose plugin.
    setenv(kInputMethod, "none", 1);
    // Only the generic theme, which Qt has built in: a desktop's plugin is
    // chosen from the desktop's name only for applications aware of the
    // desktop's settings.
    QGuiApplication::setDesktopSettingsAware(false);
}

void LeanQtStart::Restore() {
    if (!changed_) return;
    changed_ = false;
    if (inputMethod_) {
        setenv(kInputMethod, inputMethod_->c_str(), 1);
    } else {
        unsetenv(kInputMethod);
    }
}

} // namespace veska

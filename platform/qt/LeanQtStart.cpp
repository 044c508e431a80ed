#include "platform/qt/LeanQtStart.h"

#include <QGuiApplication>
#include <cstdlib>

namespace veska {

namespace {

constexpr const char* kInputMethod = "QT_IM_MODULE";

} // namespace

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

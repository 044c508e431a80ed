// Qt starts as a desktop application would: it loads the desktop's theme
// plugin (on GNOME or KDE that brings GTK or KDE's frameworks into the
// process, with their settings files and a session-bus connection) and an
// input method. A run that shows only a page needs neither: it draws no text
// in the theme's fonts and colours, and nothing is typed into it; any key
// ends it. Such a run starts Qt without them. The settings dialog, which has
// text fields, starts Qt as usual.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/cli/CommandLine.h"

namespace veska {

// The saver (/s), the preview (/p ID), XScreenSaver's two modes and the
// try-out window show a page and take no text; the settings dialog, /a and
// the rest may show more.
bool ShowsOnlyAPage(const ExtraMode& mode, const std::vector<std::string>& args);

// Made just before Qt's application object when `pageOnly`: Qt then takes no
// theme plugin but the user's own choice (QT_QPA_PLATFORMTHEME) and no input
// method. Restore() (or the destructor), called once the application object
// exists and has read its environment, gives the process its environment
// back, so that programs it starts see the user's.
class LeanQtStart {
public:
    explicit LeanQtStart(bool pageOnly);
    ~LeanQtStart() { Restore(); }
    LeanQtStart(const LeanQtStart&) = delete;
    LeanQtStart& operator=(const LeanQtStart&) = delete;

    void Restore();

private:
    bool changed_ = false;
    // The user's QT_IM_MODULE, if there was one.
    std::optional<std::string> inputMethod_;
};

} // namespace veska

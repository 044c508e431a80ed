// Which runs start Qt without a theme plugin and an input method, and that
// the process's environment is the user's again once Qt has started.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/CommandLine.h"
#include "platform/qt/LeanQtStart.h"

namespace veska {
namespace {

struct ModeCase {
    std::vector<std::string> args;
    bool pageOnly;
};

TEST(LeanQtStartTest, OnlyRunsThatShowAPageAndTakeNoTextStartLean) {
    const ModeCase cases[] = {
        {{"/s"}, true},       {{"-S"}, true},       {{"/p", "1234"}, true},
        {{"--window"}, true}, {{"--root"}, true},   {{"--window-id", "0x400001"}, true},
        {{"/c"}, false},      {{"/c:1234"}, false}, {{"/a", "1234"}, false},
        {{"/p"}, false}, // no window to show it in: nothing is shown
        {{}, false},          {{"/x"}, false},
    };
    for (const ModeCase& c : cases) {
        const ExtraMode mode = ParseExtraMode(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(ShowsOnlyAPage(mode, c.args), c.pageOnly) << shown;
    }
}

std::optional<std::string> InputMethod() {
    const char* value = std::getenv("QT_IM_MODULE");
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

TEST(LeanQtStartTest, QtGetsNoInputMethodAndTheUserGetsTheirsBack) {
    const std::optional<std::string> before = InputMethod();
    const std::optional<std::string> users[] = {std::nullopt, "ibus"};
    for (const std::optional<std::string>& user : users) {
        if (user) {
            setenv("QT_IM_MODULE", user->c_str(), 1);
        } else {
            unsetenv("QT_IM_MODULE");
        }
        QGuiApplication::setDesktopSettingsAware(true);
        {
            LeanQtStart lean(true);
            EXPECT_EQ(InputMethod(), "none");
            EXPECT_FALSE(QGuiApplication::desktopSettingsAware());
            lean.Restore();
            EXPECT_EQ(InputMethod(), user);
        }
        EXPECT_EQ(InputMethod(), user);
        {
            // Not restored by hand: the end of the scope does it.
            LeanQtStart lean(true);
        }
        EXPECT_EQ(InputMethod(), user);

        QGuiApplication::setDesktopSettingsAware(true);
        {
            LeanQtStart usual(false);
            EXPECT_EQ(InputMethod(), user);
            EXPECT_TRUE(QGuiApplication::desktopSettingsAware());
        }
        EXPECT_EQ(InputMethod(), user);
    }
    if (before) {
        setenv("QT_IM_MODULE", before->c_str(), 1);
    } else {
        unsetenv("QT_IM_MODULE");
    }
    QGuiApplication::setDesktopSettingsAware(true);
}

} // namespace
} // namespace veska

// A lean start takes Qt's theme plugin and input method away, and the
// process's environment is the user's again once Qt has started.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/LeanQtStart.h"

namespace veska {
namespace {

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

#include "platform/linux/LinuxSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QUrl>
#include <iostream>

#include "platform/linux/PosixInstanceLock.h"
#include "platform/linux/SystemLibrary.h"
#include "settings/FileLocations.h"

namespace veska {

std::string UnixLineEnds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::unique_ptr<InstanceLock> LinuxSystem::LockInstance(const std::string& name) {
    return AcquirePosixInstanceLock(name);
}

std::unique_ptr<OptionalLibrary> LinuxSystem::LoadSystemLibrary(const std::string& fileName) {
    return LoadLibraryFromSystemFolders(fileName);
}

void LinuxSystem::OpenUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void LinuxSystem::ShowMessage(const std::string& text) {
    const std::string lines = UnixLineEnds(text);
    std::cerr << "veska: " << lines << '\n';
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Veska"), QString::fromStdString(lines),
                    QMessageBox::Ok);
    box.exec();
}

UserFolders LinuxSystem::Folders() {
    return XdgUserFolders(ProcessEnvironment());
}

std::string LinuxSystem::ExecutablePath() {
    // The file system's own bytes, whatever the locale makes of them.
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

} // namespace veska

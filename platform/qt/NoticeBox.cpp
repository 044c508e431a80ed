#include "platform/qt/NoticeBox.h"

#include <QMessageBox>
#include <QString>
#include <iostream>

#include "base/Notice.h"

namespace veska {

void InstallNoticeBoxes() {
    SetNoticeHandler([](const std::string& text, const std::string& caption) {
        std::cerr << caption << ": " << text << '\n';
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                        QString::fromStdString(text), QMessageBox::Ok);
        box.exec();
    });
}

} // namespace veska

// Receives the addresses the About box hands to the desktop, instead of a
// real browser or mail program.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace veska::test {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void Open(const QUrl& url) { urls << url.toString(); }
};

} // namespace veska::test

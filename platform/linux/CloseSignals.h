// SIGTERM and SIGINT as requests to close: the handler only writes a byte to
// a pipe, and the event loop turns it into a close message for the window of
// the run. A signal that comes before there is a window waits for one. The
// request stands until the process ends: the message is given again every
// tenth of a second, since a run that was still starting may have taken the
// first for the input that arms it, or cleared it as it began. While no run
// listens, a modal dialog or message box (the settings dialog, an error box)
// is closed as if its user had closed it, and so is every one that follows,
// so that the process ends.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "ports/Windows.h"

namespace veska {

class CloseSignals : public QObject, public CloseRequests {
public:
    // Installs the handlers. One per process.
    CloseSignals();
    ~CloseSignals() override;

    // Where close requests go from now on; null for nowhere.
    void SetListener(WindowListener* listener) override;

private:
    void Deliver();
    void CloseModalWindows();

    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer* again_ = nullptr;
    WindowListener* listener_ = nullptr;
    bool pending_ = false;
    bool closingModals_ = false;
};

} // namespace veska

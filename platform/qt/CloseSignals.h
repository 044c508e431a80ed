// SIGTERM and SIGINT as requests to close: the handler only writes a byte to
// a pipe, and the event loop turns it into a close message for the window of
// the run. A signal that comes before there is a window waits for one.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "platform/Platform.h"

namespace veska {

class CloseSignals : public QObject {
public:
    // Installs the handlers. One per process.
    CloseSignals();
    ~CloseSignals() override;

    // Where close requests go from now on; null for nowhere.
    void SetListener(WindowListener* listener);

private:
    void Deliver();

    std::unique_ptr<QSocketNotifier> notifier_;
    WindowListener* listener_ = nullptr;
    bool pending_ = false;
};

} // namespace veska

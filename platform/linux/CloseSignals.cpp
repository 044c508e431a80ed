#include "platform/linux/CloseSignals.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Errors.h"

namespace veska {

namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // Nothing else is safe here; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

CloseSignals::CloseSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        throw Exception("Cannot create the signal pipe");
    }
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char buffer[64];
        while (::read(g_pipe[1], buffer, sizeof buffer) > 0) {
        }
        pending_ = true;
        Deliver();
        again_->start();
    });
    again_ = new QTimer(this);
    again_->setInterval(100);
    connect(again_, &QTimer::timeout, this, [this] { Deliver(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

CloseSignals::~CloseSignals() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    notifier_.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void CloseSignals::SetListener(WindowListener* listener) {
    listener_ = listener;
    // A request that came early reaches the run from the event loop, once the
    // run has started listening, not while its window is being made.
    if (pending_) QTimer::singleShot(0, this, [this] { Deliver(); });
}

void CloseSignals::Deliver() {
    if (!pending_) return;
    if (listener_ == nullptr) {
        CloseModalWindows();
    } else {
        listener_->OnMessage(WindowMessage::Close);
    }
}

} // namespace veska

namespace veska {

void CloseSignals::CloseModalWindows() {
    if (closingModals_) return;
    closingModals_ = true;
    const auto closeOne = [this] {
        if (listener_ != nullptr) return;
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        // Rejected, as the window's close button does, without the question a
        // box with no Cancel would leave open.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    };
    // Checked again and again: closing one box may open the next (a dialog
    // storing its poems on the way out).
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, closeOne);
    timer->start(50);
    closeOne();
}

} // namespace veska

#include "platform/linux/SaverProcess.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <sys/prctl.h>
#include <system_error>
#include <unistd.h>

#include "base/Errors.h"

namespace veska {

namespace {

// How long a run may take to store its poem number and close.
constexpr int kCloseMilliseconds = 10000;

} // namespace

SaverProcess::SaverProcess(QStringList options)
    : arguments_(QStringList{QStringLiteral("/s")} + options) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.is_absolute())
        throw Exception("Cannot find the program's own file: " + error.message());
    executable_ = self.string();
}

SaverProcess::~SaverProcess() {
    Stop();
}

bool SaverProcess::Running() {
    return run_ && run_->state() != QProcess::NotRunning;
}

bool SaverProcess::Start() {
    if (Running()) return true;
    run_ = std::make_unique<QProcess>();
    run_->setProgram(QString::fromStdString(executable_));
    run_->setArguments(arguments_);
    // The run's messages go where the watcher's go (the journal of its
    // service); it reads nothing.
    run_->setProcessChannelMode(QProcess::ForwardedChannels);
    run_->setStandardInputFile(QProcess::nullDevice());
    const pid_t watcher = ::getpid();
    run_->setChildProcessModifier([watcher] {
        // A watcher that dies without a word takes its run with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != watcher) ::_exit(1);
    });
    QObject::connect(run_.get(), &QProcess::finished, [](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            std::cerr << "veska: the run ended abnormally\n";
        else if (code != 0)
            std::cerr << "veska: the run ended with exit code " << code << '\n';
    });
    run_->start();
    if (!run_->waitForStarted()) {
        std::cerr << "veska: cannot start " << executable_ << ": "
                  << run_->errorString().toStdString() << '\n';
        run_.reset();
        return false;
    }
    return true;
}

void SaverProcess::Stop() {
    if (!Running()) return;
    run_->terminate();
    if (!run_->waitForFinished(kCloseMilliseconds)) {
        std::cerr << "veska: the run did not close; ending it\n";
        run_->kill();
        run_->waitForFinished();
    }
}

} // namespace veska

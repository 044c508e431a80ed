// The idle watcher's runs: each one `veska /s` in a child process of the
// watcher's own executable, so that the resident watcher stays small and a
// run that fails takes nothing else with it. The executable is the file this
// process runs, resolved once when the watcher starts: never a search of the
// PATH, never a shell.
#pragma once

#include <QProcess>
#include <QStringList>
#include <memory>
#include <string>

#include "ports/Idle.h"

namespace veska {

class SaverProcess : public SaverRuns {
public:
    // Each run is `veska /s` with `options` (the display server asked for).
    // Raises Exception when this process's executable cannot be found.
    explicit SaverProcess(QStringList options);
    ~SaverProcess() override;

    bool Start() override;
    bool Running() override;
    // SIGTERM, as any close request; a run that has not ended after a while
    // is killed.
    void Stop() override;

    const std::string& Executable() const { return executable_; }

private:
    std::string executable_;
    QStringList arguments_;
    std::unique_ptr<QProcess> run_;
};

} // namespace veska

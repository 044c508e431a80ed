#include "host/cli/Modes.h"

#include <memory>

#include "base/Errors.h"
#include "base/Identity.h"
#include "base/Random.h"
#include "host/RunData.h"
#include "host/cli/ModeRuns.h"

namespace veska {

std::string EntryErrorText(const std::string& message) {
    return std::string("Unknown Error!\rPlease e-mail to ") + kSupportEmail + " the message: \r\"" +
           message + "\"";
}

namespace {

using enum Needs;
using enum LockRule;

// The classic entry point's modes first, in the order it tests them.
constexpr ModeRow kModes[] = {
    {Mode::Password, Nothing, AfterRun, false, ChangePassword},
    {Mode::Settings, Display, Never, false, ShowSettings},
    {Mode::Preview, X11Window, Held, true, RunPreviewMode},
    {Mode::Saver, Display, Held, true, RunSaver},
    {Mode::NoMode, Nothing, Held, false, RunNothing},
    // Each program puts its own default in place of this row (Linux the
    // window to try the saver in, Windows the dialog); the command line
    // reads it as the window, which takes settings.
    {Mode::NoSwitch, Display, Held, true, RunTryOut},
    {Mode::Window, Display, Held, true, RunTryOut},
    {Mode::Render, Nothing, Never, true, RunRender},
    {Mode::Record, Nothing, Never, true, RunRecord},
    {Mode::Root, X11Window, Never, true, RunRoot},
    {Mode::WindowId, X11Window, Never, true, RunWindowId},
    // The watch has a lock of its own; its runs take the saver's.
    {Mode::Idle, Nothing, Never, false, RunIdle},
    {Mode::Help, Nothing, Never, false, ShowUsage},
    {Mode::Version, Nothing, Never, false, ShowVersion},
};

} // namespace

std::string RunName(const CommandLine& line) {
    std::string what;
    if (!line.Switch.empty()) {
        what = line.Switch;
        if (line.Kind == Mode::Preview) what.append(" ").append(std::to_string(line.Window));
    } else if (line.Kind == Mode::Window) {
        what = "--window";
    } else if (line.Kind == Mode::Root) {
        what = "--root";
    } else if (line.Kind == Mode::WindowId) {
        what = "--window-id " + std::to_string(line.Window);
    }
    return what.empty() ? std::string("veska") : std::string("veska ").append(what);
}

std::string BusyNote(const std::string& holder) {
    if (holder.empty()) return "another veska holds the saver's lock: this one ends";
    return "another veska holds the saver's lock (" + holder + "): this one ends";
}

std::span<const ModeRow> ModeTable() {
    return kModes;
}

const ModeRow& RowOf(Mode mode) {
    for (const ModeRow& row : kModes)
        if (row.Kind == mode) return row;
    throw Exception("no mode of that kind");
}

DisplayServer ChooseDisplayServer(const CommandLine& line, bool waylandSession) {
    if (RowOf(line.Kind).Display == Needs::X11Window) return DisplayServer::X11;
    if (line.Server != DisplayServer::Any) return line.Server;
    return waylandSession ? DisplayServer::Wayland : DisplayServer::X11;
}

std::optional<int> PrepareRun(const CommandLine& line,
                              const std::function<void(const std::string&)>& report) {
    if (!RowOf(line.Kind).Draws) return std::nullopt;
    try {
        CheckChosenPoems(line.Overrides);
    } catch (const Exception& e) {
        report(e.what());
        return 1;
    }
    if (line.Seed) SetRng(std::make_unique<DefaultRandom>(*line.Seed));
    return std::nullopt;
}

int RunMode(ModeServices& services, const CommandLine& line) {
    const ModeRow& row = RowOf(line.Kind);
    if (row.Lock == AfterRun) row.Run(services, line);
    std::unique_ptr<InstanceLock> lock;
    if (row.Lock != Never) {
        lock = services.Sys.LockInstance(kInstanceMutexName);
        if (!lock) {
            if (services.Note) services.Note(BusyNote(services.Sys.LockHolder(kInstanceMutexName)));
            return kExitSettingsOrBusy;
        }
        lock->Describe(RunName(line));
    }
    if (row.Lock == AfterRun) return kExitNormal;
    return row.Run(services, line);
}

} // namespace veska

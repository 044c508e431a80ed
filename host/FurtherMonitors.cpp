#include "host/FurtherMonitors.h"

#include <chrono>
#include <exception>
#include <iostream>

#include "base/Random.h"
#include "host/BoundRenderer.h"
#include "host/HostPacer.h"
#include "host/PageCycle.h"
#include "host/RunData.h"

namespace veska {

namespace {

std::int64_t SteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A worker's event loop: it has no events of its own; its stop is the one
// thing that can happen, and it reaches the worker's run as its stop
// request.
class WorkerApplication : public Application {
public:
    WorkerApplication(WorkerStop& stop, ScreenSize page) : stop_(stop), page_(page) {}
    void Bind(RunContext& ctx) { ctx_ = &ctx; }

    void ProcessPendingEvents() override {
        if (stop_.IsSet() && ctx_ != nullptr) ctx_->StopRequested = true;
    }
    void WaitForEvents(std::int64_t deadline) override {
        stop_.SleepUntil(deadline);
        ProcessPendingEvents();
    }
    std::int64_t NowMicroseconds() override { return SteadyMicroseconds(); }
    std::uint32_t TickCount() override {
        return static_cast<std::uint32_t>(SteadyMicroseconds() / 1000);
    }
    ScreenSize PrimaryScreenSize() override { return page_; }

private:
    WorkerStop& stop_;
    ScreenSize page_;
    RunContext* ctx_ = nullptr;
};

// Nothing of a worker reaches the user but its pages.
class WorkerSystem : public System {
public:
    WorkerSystem(std::string executable, UserFolders folders)
        : executable_(std::move(executable)), folders_(std::move(folders)) {}
    std::unique_ptr<InstanceLock> LockInstance(const std::string&) override { return nullptr; }
    std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string&) override {
        return nullptr;
    }
    void OpenUrl(const std::string&) override {}
    void ShowMessage(const std::string& text) override { std::cerr << "veska: " << text << '\n'; }
    std::string ExecutablePath() override { return executable_; }
    UserFolders Folders() override { return folders_; }

private:
    std::string executable_;
    UserFolders folders_;
};

// A worker draws this far ahead of the screen before it sleeps: its window
// shows each call when its time comes (Canvas::ShowAt), so a worker wakes a
// few times a second instead of at every frame.
constexpr std::int64_t kAheadMicroseconds = 250000;

// The host's pacer, telling the page's canvas when each step is due.
class AheadPacer : public Pacer {
public:
    AheadPacer(RunContext& ctx, Canvas& canvas)
        : pacer_(ctx, kAheadMicroseconds), canvas_(canvas) {}
    void Pause(std::int64_t pumpRuns) override {
        pacer_.Pause(pumpRuns);
        canvas_.ShowAt(pacer_.PenClock());
    }
    bool StopRequested() const override { return pacer_.StopRequested(); }
    bool ConfirmStop() override { return pacer_.ConfirmStop(); }

private:
    HostPacer pacer_;
    Canvas& canvas_;
};

} // namespace

void PoemSharing::Grow(std::size_t monitor) {
    if (monitor >= shown_.size()) shown_.resize(monitor + 1, -1);
}

void PoemSharing::Show(std::size_t monitor, std::int32_t poem) {
    const std::lock_guard lock(mutex_);
    Grow(monitor);
    shown_[monitor] = poem;
}

std::int32_t PoemSharing::Choose(std::size_t monitor, std::int32_t tries,
                                 const std::function<std::int32_t()>& next) {
    const std::lock_guard lock(mutex_);
    Grow(monitor);
    std::int32_t poem = -1;
    for (std::int32_t i = 0; i < std::max(tries, 1); ++i) {
        poem = next();
        bool taken = false;
        for (std::size_t m = 0; m < shown_.size(); ++m) {
            taken = taken || (m != monitor && shown_[m] == poem);
        }
        if (!taken) break;
    }
    shown_[monitor] = poem;
    return poem;
}

void PoemSharing::Leave(std::size_t monitor) {
    const std::lock_guard lock(mutex_);
    if (monitor < shown_.size()) shown_[monitor] = -1;
}

void WorkerStop::Set() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

void WorkerStop::SleepUntil(std::int64_t deadline) {
    std::unique_lock lock(mutex_);
    const auto until = std::chrono::steady_clock::time_point(std::chrono::microseconds(deadline));
    wake_.wait_until(lock, until, [this] { return stop_.load(); });
}

struct ExtraPages::Worker {
    Worker(std::unique_ptr<Surface> w, const std::string& executable, const UserFolders& folders)
        : window(std::move(w)), app(stop, window->PageSize()), system(executable, folders),
          ctx(app, system) {
        app.Bind(ctx);
    }
    // Stops the thread and waits for it; the window stays.
    void End() {
        stop.Set();
        if (thread.joinable()) thread.join();
    }
    // The thread draws on the window: it goes last.
    std::unique_ptr<Surface> window;
    WorkerStop stop;
    WorkerApplication app;
    WorkerSystem system;
    RunContext ctx;
    std::size_t monitor = 0;
    std::unique_ptr<DefaultRandom> random;
    std::thread thread;
};

ExtraPages::ExtraPages(RunContext& primary, std::vector<std::unique_ptr<Surface>> windows)
    : primary_(primary) {
    if (windows.empty()) return;
    executable_ = primary.Sys.ExecutablePath();
    folders_ = primary.Sys.Folders();
    for (auto& window : windows)
        Start(std::move(window));
}

void ExtraPages::Opened(std::unique_ptr<Surface> window) {
    if (window == nullptr) return;
    if (executable_.empty()) {
        executable_ = primary_.Sys.ExecutablePath();
        folders_ = primary_.Sys.Folders();
    }
    Start(std::move(window));
}

void ExtraPages::Start(std::unique_ptr<Surface> window) {
    if (!sharing_) {
        // The primary may be in the middle of a page: the table starts with
        // the poem it shows.
        sharing_ = std::make_unique<PoemSharing>(2);
        sharing_->Show(0, primary_.Settings.PoemNumber);
        primary_.Sharing = sharing_.get();
        primary_.Monitor = 0;
    }
    auto worker = std::make_unique<Worker>(std::move(window), executable_, folders_);
    worker->monitor = nextMonitor_++;
    Worker* w = worker.get();
    workers_.push_back(std::move(worker));
    RunContext& ctx = w->ctx;
    // The run's command-line settings hold on every monitor.
    ctx.Overrides = primary_.Overrides;
    // The poems and the font the primary read.
    ShareData(primary_, ctx);
    ctx.Settings = primary_.Settings;
    ctx.Pen = primary_.Pen;
    ctx.Hand = primary_.Hand;
    // The following poems in order: each page's NextPoem moves on by one.
    const auto count = static_cast<std::int32_t>(ctx.PoemList.size());
    if (count > 0) {
        ctx.Settings.PoemNumber =
            static_cast<std::int32_t>((primary_.Settings.PoemNumber + w->monitor) % count);
    }
    ctx.PixelRatio = w->window->PixelRatio();
    ctx.Sharing = sharing_.get();
    ctx.Monitor = static_cast<std::int32_t>(w->monitor);
    // Drawn here so that a fixed --seed fixes every monitor.
    w->random =
        std::make_unique<DefaultRandom>(static_cast<std::uint64_t>(Rng().Random(0x7FFFFFFF)) + 1);
    ctx.OwnRandom = w->random.get();
    w->thread = std::thread([w] {
        RunContext& c = w->ctx;
        Surface& surface = *w->window;
        const ScreenSize page = surface.PageSize();
        c.PageWidth = page.Width;
        c.PageHeight = page.Height;
        AheadPacer pacer(c, surface.PageCanvas());
        BoundRenderer renderer(c, surface.PageCanvas(), pacer);
        try {
            do {
                PageCycle(c, c.PageWidth, c.PageHeight, surface.PageCanvas(), renderer);
            } while (!c.StopRequested);
        } catch (const std::exception&) {
            // As on the primary: a broken font or poem ends this page's run.
        }
    });
}

void ExtraPages::Closing(Surface& window) {
    for (auto it = workers_.begin(); it != workers_.end(); ++it) {
        if ((*it)->window.get() != &window) continue;
        (*it)->End();
        if (sharing_) sharing_->Leave((*it)->monitor);
        workers_.erase(it);
        return;
    }
}

ExtraPages::~ExtraPages() {
    // Every worker is told first, so that they wind down together.
    for (auto& worker : workers_)
        worker->stop.Set();
    for (auto& worker : workers_)
        worker->End();
    workers_.clear();
    if (sharing_) primary_.Sharing = nullptr;
}

} // namespace veska

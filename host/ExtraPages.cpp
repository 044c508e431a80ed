#include "host/ExtraPages.h"

#include <chrono>
#include <exception>
#include <iostream>

#include "base/Random.h"
#include "host/BoundRenderer.h"
#include "host/HostPacer.h"
#include "host/PageCycle.h"
#include "host/SharedData.h"

namespace veska {

namespace {

std::int64_t SteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A worker's event loop: it has no events of its own; the shared stop is the
// one thing that can happen, and it reaches the worker's run as its stop
// request.
class WorkerApplication : public Application {
public:
    WorkerApplication(SharedStop& stop, ScreenSize page) : stop_(stop), page_(page) {}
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
    SharedStop& stop_;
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

void PoemSharing::Show(std::size_t monitor, std::int32_t poem) {
    const std::lock_guard lock(mutex_);
    shown_.at(monitor) = poem;
}

std::int32_t PoemSharing::Choose(std::size_t monitor, std::int32_t tries,
                                 const std::function<std::int32_t()>& next) {
    const std::lock_guard lock(mutex_);
    std::int32_t poem = -1;
    for (std::int32_t i = 0; i < std::max(tries, 1); ++i) {
        poem = next();
        bool taken = false;
        for (std::size_t m = 0; m < shown_.size(); ++m) {
            taken = taken || (m != monitor && shown_[m] == poem);
        }
        if (!taken) break;
    }
    shown_.at(monitor) = poem;
    return poem;
}

void SharedStop::Set() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

void SharedStop::SleepUntil(std::int64_t deadline) {
    std::unique_lock lock(mutex_);
    const auto until = std::chrono::steady_clock::time_point(std::chrono::microseconds(deadline));
    wake_.wait_until(lock, until, [this] { return stop_.load(); });
}

struct ExtraPages::Worker {
    Worker(SharedStop& stop, Surface& window, const std::string& executable,
           const UserFolders& folders)
        : app(stop, window.PageSize()), system(executable, folders), ctx(app, system),
          surface(window) {
        app.Bind(ctx);
    }
    WorkerApplication app;
    WorkerSystem system;
    RunContext ctx;
    Surface& surface;
    std::unique_ptr<DefaultRandom> random;
    std::thread thread;
};

ExtraPages::ExtraPages(RunContext& primary, const std::vector<std::unique_ptr<Surface>>& windows) {
    if (windows.empty()) return;
    sharing_ = std::make_unique<PoemSharing>(windows.size() + 1);
    primary_ = &primary;
    primary.Sharing = sharing_.get();
    primary.Monitor = 0;
    const std::string executable = primary.Sys.ExecutablePath();
    const UserFolders folders = primary.Sys.Folders();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        auto worker = std::make_unique<Worker>(stop_, *windows[i], executable, folders);
        RunContext& ctx = worker->ctx;
        // The run's command-line settings hold on every monitor.
        ctx.Overrides = primary.Overrides;
        try {
            LoadSharedData(ctx);
        } catch (const std::exception& e) {
            std::cerr << "veska: " << e.what() << '\n';
            continue;
        }
        ctx.Settings = primary.Settings;
        ctx.Pen = primary.Pen;
        // The following poems in order: each page's NextPoem moves on by one.
        const auto count = static_cast<std::int32_t>(ctx.PoemList.size());
        if (count > 0) {
            ctx.Settings.PoemNumber =
                static_cast<std::int32_t>((primary.Settings.PoemNumber + i + 1) % count);
        }
        ctx.PixelRatio = windows[i]->PixelRatio();
        ctx.Sharing = sharing_.get();
        ctx.Monitor = static_cast<std::int32_t>(i + 1);
        // Drawn here so that a fixed --seed fixes every monitor.
        worker->random = std::make_unique<DefaultRandom>(
            static_cast<std::uint64_t>(Rng().Random(0x7FFFFFFF)) + 1);
        ctx.OwnRandom = worker->random.get();
        Worker* w = worker.get();
        worker->thread = std::thread([w] {
            RunContext& c = w->ctx;
            const ScreenSize page = w->surface.PageSize();
            c.PageWidth = page.Width;
            c.PageHeight = page.Height;
            AheadPacer pacer(c, w->surface.PageCanvas());
            BoundRenderer renderer(c, w->surface.PageCanvas(), pacer);
            try {
                do {
                    PageCycle(c, c.PageWidth, c.PageHeight, w->surface.PageCanvas(), renderer);
                } while (!c.StopRequested);
            } catch (const std::exception&) {
                // As on the primary: a broken font or poem ends this page's run.
            }
        });
        workers_.push_back(std::move(worker));
    }
}

ExtraPages::~ExtraPages() {
    stop_.Set();
    for (auto& worker : workers_) {
        if (worker->thread.joinable()) worker->thread.join();
    }
    if (primary_ != nullptr) primary_->Sharing = nullptr;
}

} // namespace veska

// The pages of the monitors beside the primary one during /s.
//
// Concurrency: the primary monitor runs the host's page cycle on the main
// thread exactly as a run on one monitor does; it alone handles input, the
// stop and its confirmation (password check included) and stores the poem
// number. Each further monitor gets one worker thread with its own run
// context: its own copy of the settings, its own font and poem list (loaded
// on the main thread before the worker starts, so nothing of the primary's
// is shared), its own random stream, its own pacer and the canvas of its own
// window. A worker's application has no events: it sleeps until its deadline
// or its stop, whichever comes first. A worker draws a quarter of
// a second ahead of the screen and then sleeps; its pacer stamps the calls
// with the time they are due (Canvas::ShowAt). The front end's extra windows
// hold the worker's calls until then and the main thread (the only one that
// talks to the window system) plays them onto the page at its frames
// (ScheduledCanvas), waking for them when it would sleep longer.
//
// Shared between the threads are only each worker's stop (atomic, with a
// condition variable that wakes the sleeping worker) and the table of which
// monitor shows which poem (under a mutex). The primary chooses its poems as
// it always does and notes them in the table; a worker takes the following
// poem in order (or its own random draw) that no other monitor shows, as long
// as the collection has one.
//
// Monitors that come while the saver runs get a page of their own from then
// on, started as the pages of the first monitors were; a monitor that goes
// takes its page with it (ExtraWindowWatcher). Everything of that happens on
// the main thread, in the front end's event handling.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/RunContext.h"
#include "ports/System.h"
#include "ports/Windows.h"

namespace veska {

// Which poem each monitor shows. Monitor 0 is the primary; the table grows
// as monitors come.
class PoemSharing {
public:
    explicit PoemSharing(std::size_t monitors) : shown_(monitors, -1) {}
    // Notes that `monitor` shows `poem`.
    void Show(std::size_t monitor, std::int32_t poem);
    // Asks `next` for candidates (at most `tries`) until one is shown by no
    // other monitor, notes it for `monitor` and returns it; the last
    // candidate when every one is taken.
    std::int32_t Choose(std::size_t monitor, std::int32_t tries,
                        const std::function<std::int32_t()>& next);
    // The monitor went: its poem is free for the others.
    void Leave(std::size_t monitor);

private:
    void Grow(std::size_t monitor);

    std::mutex mutex_;
    std::vector<std::int32_t> shown_;
};

// One worker's stop: set once, and it wakes the worker's sleep.
class WorkerStop {
public:
    void Set();
    bool IsSet() const { return stop_.load(); }
    // Sleeps until `deadline` of the steady clock in microseconds, or the
    // stop.
    void SleepUntil(std::int64_t deadline);

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

class ExtraPages : public ExtraWindowWatcher {
public:
    // Starts one worker per window in `windows`, after the primary's
    // FormCreate, and keeps the windows until its end. A monitor whose data
    // cannot be loaded stays black.
    ExtraPages(RunContext& primary, std::vector<std::unique_ptr<Surface>> windows);
    // Stops the workers, waits for them and closes their windows.
    ~ExtraPages() override;
    ExtraPages(const ExtraPages&) = delete;
    ExtraPages& operator=(const ExtraPages&) = delete;

    // A monitor came: a worker for its window, as for the first ones.
    void Opened(std::unique_ptr<Surface> window) override;
    // Stops the window's worker, waits for it and closes the window.
    void Closing(Surface& window) override;

    // The windows held, black ones included.
    std::size_t Count() const { return workers_.size(); }

private:
    struct Worker;
    void Start(std::unique_ptr<Surface> window);

    RunContext& primary_;
    std::string executable_;
    UserFolders folders_;
    std::unique_ptr<PoemSharing> sharing_;
    // The table's number of the next monitor to come.
    std::size_t nextMonitor_ = 1;
    std::vector<std::unique_ptr<Worker>> workers_;
};

} // namespace veska

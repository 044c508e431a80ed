#include "platform/wayland/WaylandFrontEnd.h"

#include <QElapsedTimer>
#include <algorithm>
#include <poll.h>

#include "base/Errors.h"
#include "host/MonitorPages.h"
#include "platform/qt/AheadPaint.h"
#include "platform/qt/BackingCanvas.h"
#include "platform/wayland/LayerPage.h"

namespace veska {

namespace {

bool SameSize(ScreenSize a, ScreenSize b) {
    return a.Width == b.Width && a.Height == b.Height;
}

// The output's place in the compositor's layout, whose units are logical
// pixels: a scale-2 laptop mirrored to a scale-1 projector covers the same
// area.
MonitorArea AreaOf(const WaylandOutput& output) {
    if (output.LogicalWidth > 0 && output.LogicalHeight > 0)
        return {output.X, output.Y, output.LogicalWidth, output.LogicalHeight};
    const std::int32_t scale = std::max(output.Scale, 1);
    return {output.X, output.Y, output.ModeWidth / scale, output.ModeHeight / scale};
}

bool Holds(const std::vector<WaylandOutput*>& outputs, const WaylandOutput& output) {
    return std::find(outputs.begin(), outputs.end(), &output) != outputs.end();
}

} // namespace

// A page in memory and, while an output shows it, its layer surface.
class WaylandFrontEnd::Page {
public:
    explicit Page(WaylandFrontEnd& front) : front_(front), canvas_(front.app_, QSize(1, 1)) {
        canvas_.Show(std::make_unique<UnseenPage>());
        front_.pages_.push_back(this);
    }
    virtual ~Page() {
        front_.pages_.erase(std::remove(front_.pages_.begin(), front_.pages_.end(), this),
                            front_.pages_.end());
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // From now on `output` shows the page.
    void Attach(WaylandOutput& output) {
        auto layer = std::make_unique<LayerPage>(front_.wl_, output);
        layer_ = layer.get();
        layer_->OnChanged([this] { LayerChanged(); });
        layer_->OnClosed([this] { front_.Lose(*this); });
        canvas_.Show(std::move(layer));
    }
    // No output shows the page any more; it goes on in memory.
    void Detach() {
        if (layer_ == nullptr) return;
        layer_ = nullptr;
        canvas_.Show(std::make_unique<UnseenPage>());
    }
    LayerPage* Layer() const { return layer_; }
    const WaylandOutput* OutputOf() const {
        return layer_ != nullptr ? &layer_->Output() : nullptr;
    }
    virtual bool IsPrimary() const { return false; }

protected:
    // The layer's size or scale changed, the first configure included.
    virtual void LayerChanged() = 0;
    // The page takes the layer's size: black, and shown whole.
    void TakeLayerSize() {
        const ScreenSize size = layer_->DeviceSize();
        if (canvas_.Size() != QSize(size.Width, size.Height))
            canvas_.Resize(QSize(size.Width, size.Height));
        canvas_.Repaint();
    }

    WaylandFrontEnd& front_;
    BackingCanvas canvas_;
    LayerPage* layer_ = nullptr;
};

// The page of the host's own page cycle, on the main thread.
class WaylandFrontEnd::PrimaryPage : public Page, public Surface {
public:
    PrimaryPage(WaylandFrontEnd& front, WindowListener& listener) : Page(front) {
        front_.primary_ = this;
        front_.listener_ = &listener;
        front_.wl_.Input().SetListener(&listener);
        front_.closeSignals_.SetListener(&listener);
    }
    ~PrimaryPage() override {
        front_.closeSignals_.SetListener(nullptr);
        front_.wl_.Input().SetListener(nullptr);
        front_.listener_ = nullptr;
        front_.primary_ = nullptr;
    }
    bool IsPrimary() const override { return true; }

    Canvas& PageCanvas() override { return canvas_; }
    ScreenSize PageSize() override { return size_; }
    double PixelRatio() override { return ratio_; }
    NativeHandle Handle() override { return 0; }
    void WatchResize(std::function<void(ScreenSize)> resized) override {
        resized_ = std::move(resized);
    }
    // Before the first configure: the page's size for an output not shown
    // yet.
    void Guess(ScreenSize size, double ratio) {
        size_ = size;
        ratio_ = ratio;
        canvas_.Resize(QSize(size.Width, size.Height));
    }

protected:
    void LayerChanged() override {
        if (!layer_->Configured()) return;
        const ScreenSize size = layer_->DeviceSize();
        const bool changed = !SameSize(size, size_) || layer_->Ratio() != ratio_;
        size_ = size;
        ratio_ = layer_->Ratio();
        TakeLayerSize();
        // The run starts a page of the new size.
        if (changed && resized_) resized_(size);
    }

private:
    ScreenSize size_{1, 1};
    double ratio_ = 1;
    std::function<void(ScreenSize)> resized_;
};

// A further output's page: a worker draws on it ahead of time; this thread
// shows it (AheadPaint).
class WaylandFrontEnd::ExtraPage : public Page, public Surface {
public:
    explicit ExtraPage(WaylandFrontEnd& front) : Page(front), ahead_(front.app_, canvas_) {}

    Canvas& PageCanvas() override { return ahead_.WorkerCanvas(); }
    ScreenSize PageSize() override { return size_; }
    double PixelRatio() override { return ratio_; }
    NativeHandle Handle() override { return 0; }

    // Configured at least once, and handed on.
    bool Configured() const { return configured_; }

protected:
    void LayerChanged() override {
        if (!layer_->Configured()) return;
        if (!configured_) {
            configured_ = true;
            size_ = layer_->DeviceSize();
            ratio_ = layer_->Ratio();
            TakeLayerSize();
            front_.Adopt(*this);
            return;
        }
        if (SameSize(size_, layer_->DeviceSize()) && ratio_ == layer_->Ratio()) return;
        front_.Renew(*this);
    }

private:
    AheadPaint ahead_;
    bool configured_ = false;
    ScreenSize size_{1, 1};
    double ratio_ = 1;
};

WaylandFrontEnd::WaylandFrontEnd(WaylandConnection& wl, WaylandApplication& app,
                                 CloseRequests& closeSignals)
    : wl_(wl), app_(app), closeSignals_(closeSignals) {
    settle_.setSingleShot(true);
    settle_.setInterval(1000);
    QObject::connect(&settle_, &QTimer::timeout, [this] { DropCovered(); });
    app_.SetPrimarySize([this] { return PrimarySize(); });
    wl_.Input().SetPlaces([this](wl_surface* surface) { return Place(surface); });
    wl_.WatchOutputs([this](WaylandOutput& output) { OutputChanged(output); },
                     [this](WaylandOutput& output) {
                         if (Page* page = PageOn(output)) Lose(*page);
                         // An output it covered shows a page of its own now.
                         Rearrange(&output);
                     });
    // Without a compositor nothing can be shown: the run ends as if its
    // window were destroyed.
    wl_.WatchLoss([this] {
        if (listener_ != nullptr) listener_->OnMessage(WindowMessage::Destroy);
    });
}

WaylandFrontEnd::~WaylandFrontEnd() {
    pending_.clear();
    wl_.WatchLoss(nullptr);
    wl_.WatchOutputs(nullptr, nullptr);
    wl_.Input().SetPlaces(nullptr);
    app_.SetPrimarySize(nullptr);
}

WaylandOutput* WaylandFrontEnd::FirstOutput() const {
    for (const auto& output : wl_.Outputs()) {
        if (output->Ready) return output.get();
    }
    return nullptr;
}

std::vector<WaylandOutput*> WaylandFrontEnd::OutputsWithPages(const WaylandOutput* leaving) const {
    const WaylandOutput* own = primary_ != nullptr ? primary_->OutputOf() : nullptr;
    std::vector<WaylandOutput*> ready;
    for (const auto& output : wl_.Outputs()) {
        if (!output->Ready || output.get() == leaving) continue;
        if (output.get() == own) {
            ready.insert(ready.begin(), output.get());
        } else {
            ready.push_back(output.get());
        }
    }
    return PagedInOrder(ready, [](const WaylandOutput* output) { return AreaOf(*output); });
}

void WaylandFrontEnd::Rearrange(const WaylandOutput* leaving) {
    // Outputs only get pages while a run shows them.
    if (primary_ == nullptr) return;
    const std::vector<WaylandOutput*> paged = OutputsWithPages(leaving);
    bool covered = false;
    for (const auto& each : wl_.Outputs()) {
        WaylandOutput& output = *each;
        if (!output.Ready || &output == leaving) continue;
        const bool wanted = Holds(paged, output);
        if (PageOn(output) != nullptr) {
            covered = covered || !wanted;
        } else if (wanted) {
            if (primary_->Layer() == nullptr) {
                primary_->Attach(output);
            } else if (watcher_ != nullptr) {
                StartPending(output);
            }
        }
    }
    // The compositor moves the outputs one at a time (when one is switched
    // off, the others move up before it is gone): an output that seems to lie
    // within another may only be passing.
    if (covered) settle_.start();
}

void WaylandFrontEnd::DropCovered() {
    if (primary_ == nullptr) return;
    const std::vector<WaylandOutput*> paged = OutputsWithPages();
    for (const auto& each : wl_.Outputs()) {
        WaylandOutput& output = *each;
        if (!output.Ready || Holds(paged, output)) continue;
        // Another output's page covers it. The primary page goes on unseen,
        // as when its output goes.
        if (Page* page = PageOn(output)) Lose(*page);
    }
    Rearrange(nullptr);
}

WaylandFrontEnd::Page* WaylandFrontEnd::PageOn(const WaylandOutput& output) const {
    for (Page* page : pages_) {
        if (page->OutputOf() == &output) return page;
    }
    return nullptr;
}

ScreenSize WaylandFrontEnd::PrimarySize() const {
    if (primary_ != nullptr) return primary_->PageSize();
    const WaylandOutput* output = FirstOutput();
    if (output == nullptr) return {};
    return {output->ModeWidth, output->ModeHeight};
}

std::optional<CanvasPoint> WaylandFrontEnd::Place(wl_surface* surface) const {
    for (const Page* page : pages_) {
        if (page->Layer() != nullptr && page->Layer()->WlSurface() == surface) {
            const WaylandOutput& output = page->Layer()->Output();
            return CanvasPoint{output.X, output.Y};
        }
    }
    return std::nullopt;
}

void WaylandFrontEnd::WaitFor(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    wl_.Roundtrip();
    while (!done() && waited.elapsed() < 2000) {
        wl_.Flush();
        pollfd fd{wl_display_get_fd(wl_.Display()), POLLIN, 0};
        ::poll(&fd, 1, 20);
        app_.ProcessPendingEvents();
    }
}

std::unique_ptr<Surface> WaylandFrontEnd::OpenSaverWindow(WindowListener& listener) {
    auto page = std::make_unique<PrimaryPage>(*this, listener);
    const std::vector<WaylandOutput*> paged = OutputsWithPages();
    WaylandOutput* output = paged.empty() ? nullptr : paged.front();
    if (output == nullptr) {
        // No output yet: the page is written unseen until one comes.
        page->Guess({1024, 768}, 1);
        return page;
    }
    page->Guess({std::max(output->ModeWidth, 1), std::max(output->ModeHeight, 1)}, output->Scale);
    page->Attach(*output);
    PrimaryPage* shown = page.get();
    WaitFor([shown] { return shown->Layer() == nullptr || shown->Layer()->Configured(); });
    return page;
}

std::vector<std::unique_ptr<Surface>> WaylandFrontEnd::OpenExtraSaverWindows(WindowListener&) {
    std::vector<std::unique_ptr<ExtraPage>> pages;
    for (WaylandOutput* output : OutputsWithPages()) {
        if (PageOn(*output) != nullptr) continue;
        auto page = std::make_unique<ExtraPage>(*this);
        page->Attach(*output);
        pages.push_back(std::move(page));
    }
    WaitFor([&pages] {
        return std::all_of(pages.begin(), pages.end(), [](const auto& page) {
            return page->Layer() == nullptr || page->Configured();
        });
    });
    std::vector<std::unique_ptr<Surface>> windows;
    for (auto& page : pages) {
        if (page->Configured()) {
            windows.push_back(std::move(page));
        } else if (page->Layer() != nullptr) {
            // Slow to configure: it comes when it is ready, if anyone listens.
            pending_.push_back(std::move(page));
        }
    }
    return windows;
}

void WaylandFrontEnd::WatchExtraSaverWindows(WindowListener&, ExtraWindowWatcher* watcher) {
    watcher_ = watcher;
    if (watcher_ == nullptr) return;
    // What came or got ready before anyone listened.
    std::vector<ExtraPage*> ready;
    for (const auto& page : pending_) {
        if (page->Configured()) ready.push_back(page.get());
    }
    for (ExtraPage* page : ready)
        Adopt(*page);
    for (const auto& output : wl_.Outputs()) {
        if (output->Ready) OutputChanged(*output);
    }
}

std::unique_ptr<Surface> WaylandFrontEnd::OpenPreviewWindow(NativeHandle parent, WindowListener&) {
    throw Exception("Window " + std::to_string(parent) +
                    " is an X11 window: a preview inside it needs X11");
}

void WaylandFrontEnd::OutputChanged(WaylandOutput& output) {
    if (Page* page = PageOn(output)) page->Layer()->OutputChanged();
    // A new output, or one that moved: which outputs lie within others may
    // have changed.
    Rearrange(nullptr);
}

void WaylandFrontEnd::StartPending(WaylandOutput& output) {
    auto page = std::make_unique<ExtraPage>(*this);
    page->Attach(output);
    pending_.push_back(std::move(page));
}

void WaylandFrontEnd::Adopt(ExtraPage& page) {
    if (watcher_ == nullptr) return;
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&page](const auto& p) { return p.get() == &page; });
    if (it == pending_.end()) return;
    std::unique_ptr<Surface> window = std::move(*it);
    pending_.erase(it);
    watcher_->Opened(std::move(window));
}

void WaylandFrontEnd::Lose(Page& page) {
    const auto pending = std::find_if(pending_.begin(), pending_.end(),
                                      [&page](const auto& p) { return p.get() == &page; });
    if (pending != pending_.end()) {
        pending_.erase(pending);
        return;
    }
    if (page.IsPrimary() || watcher_ == nullptr) {
        page.Detach();
        return;
    }
    watcher_->Closing(dynamic_cast<Surface&>(page));
}

void WaylandFrontEnd::Renew(ExtraPage& page) {
    WaylandOutput& output = page.Layer()->Output();
    Lose(page);
    // `page` is gone when the watcher took it; the output gets a new one.
    if (PageOn(output) == nullptr && watcher_ != nullptr) StartPending(output);
}

} // namespace veska

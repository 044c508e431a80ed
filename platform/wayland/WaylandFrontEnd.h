// The saver on a Wayland compositor with the layer shell (sway, Hyprland,
// KDE): a page on every output, above every window, painted by Qt into
// memory the compositor shares. Qt's own windows play no part; its event
// loop runs the connection.
//
// Outputs: the first one the compositor names shows the primary page (the
// host's page cycle on the main thread); every other one a further page drawn
// by a worker, unless its area lies within another output's (a mirrored
// output shows one page, as on X11 and Windows). An output that comes during
// the run gets a further page from then on; one that goes takes its page with
// it. When the primary's output goes (or comes to lie within another), the
// primary page goes on unseen (the run and its input stay as they were) and
// the next output that comes shows it, at that output's size. A further page
// whose output changes size or scale starts over as a new page; the primary
// page takes the new size as XScreenSaver's window does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QTimer>

#include "platform/qt/QtApplication.h"
#include "platform/wayland/WaylandConnection.h"
#include "ports/Windows.h"

namespace veska {

// The Qt event loop with the primary page's size as the primary screen's.
class WaylandApplication : public QtApplication {
public:
    void SetPrimarySize(std::function<ScreenSize()> size) { size_ = std::move(size); }
    ScreenSize PrimaryScreenSize() override { return size_ ? size_() : ScreenSize{}; }

private:
    std::function<ScreenSize()> size_;
};

class WaylandFrontEnd : public FrontEnd {
public:
    WaylandFrontEnd(WaylandConnection& wl, WaylandApplication& app, CloseRequests& closeSignals);
    ~WaylandFrontEnd() override;
    WaylandFrontEnd(const WaylandFrontEnd&) = delete;
    WaylandFrontEnd& operator=(const WaylandFrontEnd&) = delete;

    void SetApplicationTitle(const std::string&) override {}
    // Wayland has no system-wide flag for it: the compositor's idle
    // inhibitors are for players, not for savers.
    void SetScreenSaverRunning(bool) override {}
    // Never asked: the settings dialog is a window of Qt's own.
    void ShowSettingsDialog() override {}
    std::unique_ptr<Surface> OpenSaverWindow(WindowListener& listener) override;
    std::vector<std::unique_ptr<Surface>> OpenExtraSaverWindows(WindowListener& listener) override;
    void WatchExtraSaverWindows(WindowListener& listener, ExtraWindowWatcher* watcher) override;
    // Raises Exception: a window of another program is an X11 window.
    std::unique_ptr<Surface> OpenPreviewWindow(NativeHandle parent,
                                               WindowListener& listener) override;

    // The primary page's size in device pixels (before there is one: the
    // first output's).
    ScreenSize PrimarySize() const;

private:
    class Page;
    class PrimaryPage;
    class ExtraPage;

    // The first output with a complete description; null when there is none.
    WaylandOutput* FirstOutput() const;
    // The outputs that get a page (MonitorsWithPages), the run's own first:
    // an output whose area lies within another's gets none. `leaving` is
    // left out (an output on its way out).
    std::vector<WaylandOutput*> OutputsWithPages(const WaylandOutput* leaving = nullptr) const;
    // Gives a page to every output that should have one and has none. An
    // output that now lies within another loses its page a moment later
    // (DropCovered), if it still does then.
    void Rearrange(const WaylandOutput* leaving);
    // Takes the page from every output that lies within another.
    void DropCovered();
    Page* PageOn(const WaylandOutput& output) const;
    // A further page for `output`, handed to the watcher once configured.
    void StartPending(WaylandOutput& output);
    // A page configured for the first time: the watcher gets it.
    void Adopt(ExtraPage& page);
    // The page can no longer be shown (its output went, or the compositor
    // closed its surface).
    void Lose(Page& page);
    // A further page's output changed its size: a new page instead.
    void Renew(ExtraPage& page);
    void OutputChanged(WaylandOutput& output);
    std::optional<CanvasPoint> Place(wl_surface* surface) const;
    // Lets the run wait until `done` holds or two seconds pass.
    void WaitFor(const std::function<bool()>& done);

    WaylandConnection& wl_;
    WaylandApplication& app_;
    CloseRequests& closeSignals_;
    PrimaryPage* primary_ = nullptr;
    ExtraWindowWatcher* watcher_ = nullptr;
    WindowListener* listener_ = nullptr;
    // Every page alive, wherever it is owned.
    std::vector<Page*> pages_;
    // Pages of outputs that came, until the compositor configures them.
    std::vector<std::unique_ptr<ExtraPage>> pending_;
    // Runs DropCovered once the layout has settled.
    QTimer settle_;
};

} // namespace veska

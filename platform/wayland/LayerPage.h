// A page's window on one output: a layer surface on the overlay layer,
// anchored to all four edges, covering the whole output above every window
// (full-screen ones included), taking the keyboard; and the buffers that
// carry the page to it.
//
// Frames: the page tells it what changed (PageSink); the changes go into a
// buffer the compositor does not hold, with only the changed rectangle marked
// as damaged, and a frame callback is asked for. No frame goes before that
// callback comes: a compositor sends none while nobody can see the surface,
// so a hidden page is never drawn for the screen. Two buffers at most, made
// as they are needed: while the compositor reads one, the next frame goes into
// the other, which first takes over what it missed.
//
// Sizes: the compositor configures the surface in logical pixels; the page
// and its buffers are in device pixels: the output's integer scale, or the
// fractional scale the compositor prefers for the surface where it offers
// one (with a viewport from the buffer to the logical size).
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/PageSink.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/WaylandConnection.h"
#include "ports/Screen.h"

namespace veska {

class LayerPage : public PageSink {
public:
    // Asks for the layer surface on `output`; its first configure comes with
    // the compositor's answer to the next round trip.
    LayerPage(WaylandConnection& wl, WaylandOutput& output);
    ~LayerPage() override;
    LayerPage(const LayerPage&) = delete;
    LayerPage& operator=(const LayerPage&) = delete;

    WaylandOutput& Output() const { return output_; }
    wl_surface* WlSurface() const { return surface_; }
    // The compositor has given the surface its size.
    bool Configured() const { return configured_; }
    // The page's size in device pixels, and device pixels per logical one.
    ScreenSize DeviceSize() const { return device_; }
    double Ratio() const;

    // Called when the device size or the ratio changes, the first configure
    // included: the page is to take the new size.
    void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
    // Called when the compositor will not show the surface any more.
    void OnClosed(std::function<void()> closed) { closedCallback_ = std::move(closed); }
    // The output's description changed (its scale).
    void OutputChanged();

    bool Ready() const override;
    void Put(const QImage& page, const QRect& area) override;
    void Fill(const QImage& page, const QRect& area, std::uint32_t color) override;

private:
    static const wl_callback_listener kFrameListener;
    static const zwlr_layer_surface_v1_listener kLayerListener;
    static const wp_fractional_scale_v1_listener kScaleListener;

    // Works out the device size from the logical size and the scale; tells
    // the owner when it changed.
    void Measure();
    // Sends a frame of what changed, when one may go.
    void Present();
    // A buffer of the device size the compositor does not hold; made when
    // there are fewer than two. Null when both are held.
    ShmBuffer* FreeBuffer(bool make);
    // Drops the buffers of an old size that the compositor let go. Never from
    // a buffer's own callback.
    void Prune();

    WaylandConnection& wl_;
    WaylandOutput& output_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fraction_ = nullptr;
    wl_callback* frame_ = nullptr;
    bool configured_ = false;
    bool closed_ = false;
    // From the compositor: the logical size, and the preferred scale in
    // 120ths (0: none said).
    QSize logical_;
    std::uint32_t preferred120_ = 0;
    // As applied to the surface.
    ScreenSize device_;
    std::int32_t bufferScale_ = 1;
    // What the surface was last told: its buffer scale and the viewport's
    // destination (-1 x -1: none).
    std::int32_t appliedScale_ = 1;
    QSize viewportSize_{-1, -1};
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    // The page, and what of it changed since the last frame.
    const QImage* page_ = nullptr;
    QRect damage_;
    std::function<void()> changed_;
    std::function<void()> closedCallback_;
};

// A page no output shows (its output went): it keeps what it draws and
// sends nothing, until the page gets a window again and repaints it whole.
class UnseenPage : public PageSink {
public:
    bool Ready() const override { return false; }
    void Put(const QImage&, const QRect&) override {}
    void Fill(const QImage&, const QRect&, std::uint32_t) override {}
};

} // namespace veska

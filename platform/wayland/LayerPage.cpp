#include "platform/wayland/LayerPage.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace veska {

namespace {

// The name the compositor knows the saver's surfaces by.
constexpr const char* kNamespace = "veska";

} // namespace

const wl_callback_listener LayerPage::kFrameListener = {
    // done: the compositor showed the last frame; the next may go.
    [](void* data, wl_callback* callback, std::uint32_t) {
        auto* self = static_cast<LayerPage*>(data);
        wl_callback_destroy(callback);
        self->frame_ = nullptr;
        self->Present();
    },
};

const zwlr_layer_surface_v1_listener LayerPage::kLayerListener = {
    // configure
    [](void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
       std::uint32_t height) {
        auto* self = static_cast<LayerPage*>(data);
        zwlr_layer_surface_v1_ack_configure(layer, serial);
        QSize size(static_cast<int>(std::min<std::uint32_t>(width, INT_MAX)),
                   static_cast<int>(std::min<std::uint32_t>(height, INT_MAX)));
        if (size.isEmpty()) {
            // The compositor leaves the size to us: the whole output.
            const int scale = std::max(self->output_.Scale, 1);
            size = QSize(self->output_.ModeWidth / scale, self->output_.ModeHeight / scale);
        }
        self->logical_ = size;
        self->configured_ = !size.isEmpty();
        self->Measure();
    },
    // closed
    [](void* data, zwlr_layer_surface_v1*) {
        auto* self = static_cast<LayerPage*>(data);
        if (self->closed_) return;
        self->closed_ = true;
        // The owner may destroy this page: the call is the last thing here,
        // on a copy.
        if (const std::function<void()> closed = self->closedCallback_) closed();
    },
};

const wp_fractional_scale_v1_listener LayerPage::kScaleListener = {
    // preferred_scale
    [](void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
        auto* self = static_cast<LayerPage*>(data);
        self->preferred120_ = scale;
        if (self->configured_) self->Measure();
    },
};

LayerPage::LayerPage(WaylandConnection& wl, WaylandOutput& output) : wl_(wl), output_(output) {
    surface_ = wl_compositor_create_surface(wl_.Compositor());
    // Fractional scales need a viewport to map the buffer onto the surface.
    if (wl_.FractionalScale() != nullptr && wl_.Viewporter() != nullptr) {
        viewport_ = wp_viewporter_get_viewport(wl_.Viewporter(), surface_);
        fraction_ =
            wp_fractional_scale_manager_v1_get_fractional_scale(wl_.FractionalScale(), surface_);
        wp_fractional_scale_v1_add_listener(fraction_, &kScaleListener, this);
    }
    layer_ = zwlr_layer_shell_v1_get_layer_surface(wl_.LayerShell(), surface_, output_.Proxy,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kNamespace);
    zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
    zwlr_layer_surface_v1_set_anchor(
        layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
    // Over everything, panels included, and moving nothing aside.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    // No buffer yet: the compositor answers with the size.
    wl_surface_commit(surface_);
    wl_.Flush();
}

LayerPage::~LayerPage() {
    if (frame_ != nullptr) wl_callback_destroy(frame_);
    if (fraction_ != nullptr) wp_fractional_scale_v1_destroy(fraction_);
    if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
    zwlr_layer_surface_v1_destroy(layer_);
    wl_surface_destroy(surface_);
    // The buffers go after the surface that may show them.
    buffers_.clear();
    wl_.Flush();
}

double LayerPage::Ratio() const {
    if (viewport_ != nullptr && preferred120_ != 0) return preferred120_ / 120.0;
    return bufferScale_;
}

void LayerPage::OutputChanged() {
    if (configured_) Measure();
}

void LayerPage::Measure() {
    if (!configured_) return;
    const ScreenSize before = device_;
    const double ratioBefore = Ratio();
    // wl_surface.set_buffer_scale came with version 3 of the compositor.
    bufferScale_ =
        wl_compositor_get_version(wl_.Compositor()) >= 3 ? std::max(output_.Scale, 1) : 1;
    if (viewport_ != nullptr && preferred120_ != 0) {
        device_ = {
            static_cast<std::int32_t>(std::lround(logical_.width() * preferred120_ / 120.0)),
            static_cast<std::int32_t>(std::lround(logical_.height() * preferred120_ / 120.0))};
    } else {
        device_ = {logical_.width() * bufferScale_, logical_.height() * bufferScale_};
    }
    device_.Width = std::max(device_.Width, 1);
    device_.Height = std::max(device_.Height, 1);
    const bool changed =
        device_.Width != before.Width || device_.Height != before.Height || Ratio() != ratioBefore;
    // The owner may destroy this page: the call is the last thing here, on a
    // copy.
    if (!changed) return;
    if (const std::function<void()> tell = changed_) tell();
}

bool LayerPage::Ready() const {
    if (!configured_ || closed_ || frame_ != nullptr) return false;
    int sized = 0;
    for (const auto& buffer : buffers_) {
        if (buffer->Size() != QSize(device_.Width, device_.Height)) continue;
        if (!buffer->Busy()) return true;
        ++sized;
    }
    return sized < 2;
}

void LayerPage::Prune() {
    const QSize size(device_.Width, device_.Height);
    buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                  [&](const auto& b) { return b->Size() != size && !b->Busy(); }),
                   buffers_.end());
}

ShmBuffer* LayerPage::FreeBuffer(bool make) {
    const QSize size(device_.Width, device_.Height);
    int sized = 0;
    for (const auto& buffer : buffers_) {
        if (buffer->Size() != size) continue;
        if (!buffer->Busy()) return buffer.get();
        ++sized;
    }
    if (!make || sized >= 2) return nullptr;
    // Released: what changed meanwhile may go now.
    buffers_.push_back(std::make_unique<ShmBuffer>(wl_.Shm(), size, [this] { Present(); }));
    return buffers_.back().get();
}

void LayerPage::Put(const QImage& page, const QRect& area) {
    Prune();
    page_ = &page;
    damage_ |= area.intersected(page.rect());
    Present();
}

void LayerPage::Fill(const QImage& page, const QRect& area, std::uint32_t /*color*/) {
    // The page holds the colour already; a buffer takes it from there.
    Put(page, area);
}

void LayerPage::Present() {
    if (!configured_ || closed_ || frame_ != nullptr || page_ == nullptr || damage_.isEmpty())
        return;
    // The page has not taken the surface's size yet: it will, and repaint.
    if (page_->width() != device_.Width || page_->height() != device_.Height) return;
    ShmBuffer* buffer = FreeBuffer(/*make=*/true);
    if (buffer == nullptr) return;
    // A page the system cannot write into the buffer is not shown; the next
    // frame tries again with all of it.
    if (!buffer->Write(*page_, buffer->Stale | damage_)) {
        buffer->Stale = page_->rect();
        return;
    }
    buffer->Stale = QRect();
    for (const auto& other : buffers_) {
        if (other.get() != buffer) other->Stale |= damage_;
    }

    // The surface's scale and viewport, with the buffer they belong to; the
    // surface keeps them from commit to commit.
    const bool fractional = viewport_ != nullptr && preferred120_ != 0;
    const std::int32_t scale = fractional ? 1 : bufferScale_;
    if (scale != appliedScale_ &&
        wl_surface_get_version(surface_) >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
        wl_surface_set_buffer_scale(surface_, scale);
        appliedScale_ = scale;
    }
    const QSize destination = fractional ? logical_ : QSize(-1, -1);
    if (viewport_ != nullptr && destination != viewportSize_) {
        // -1 x -1: no viewport; the buffer scale maps the buffer.
        wp_viewport_set_destination(viewport_, destination.width(), destination.height());
        viewportSize_ = destination;
    }
    wl_surface_attach(surface_, buffer->Buffer(), 0, 0);
    if (wl_surface_get_version(surface_) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
        wl_surface_damage_buffer(surface_, damage_.x(), damage_.y(), damage_.width(),
                                 damage_.height());
    } else {
        wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
    }
    damage_ = QRect();
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
    wl_surface_commit(surface_);
    buffer->Attached();
    wl_.Flush();
}

} // namespace veska

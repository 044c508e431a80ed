// The front end's one connection to the compositor, driven from Qt's event
// loop: its socket sits in a QSocketNotifier, and whatever the compositor
// sent is read and dispatched as soon as it arrives; what we queued is sent
// before the loop goes to sleep, and right after each frame. It binds the
// globals the saver uses and keeps the list of outputs, which may come and go
// at any time.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/WaylandInput.h"
#include "platform/wayland/WaylandProtocols.h"

namespace veska {

class WaylandConnection;

// A monitor as the compositor describes it. Its position is in the
// compositor's logical pixels.
struct WaylandOutput {
    // The connection that reports on it.
    WaylandConnection* Connection = nullptr;
    std::uint32_t Global = 0;
    wl_output* Proxy = nullptr;
    // Its place in the layout, where the compositor tells it (xdg-output).
    zxdg_output_v1* Place = nullptr;
    std::string Name;
    // The top-left corner in the compositor's layout, in logical pixels.
    std::int32_t X = 0;
    std::int32_t Y = 0;
    // The size in the layout, in logical pixels; 0 until the compositor
    // tells it.
    std::int32_t LogicalWidth = 0;
    std::int32_t LogicalHeight = 0;
    // The current mode, in device pixels.
    std::int32_t ModeWidth = 0;
    std::int32_t ModeHeight = 0;
    std::int32_t Scale = 1;
    // Its description is complete (the first `done` came).
    bool Ready = false;
};

class WaylandConnection : public QObject {
public:
    // Connects to the compositor of $WAYLAND_DISPLAY and learns its globals
    // and outputs. Raises Exception when there is no compositor, or when it
    // lacks what every page needs (a compositor, shared memory, the layer
    // shell).
    WaylandConnection();
    ~WaylandConnection() override;
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* Display() const { return display_; }
    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
    // Null when the compositor offers none.
    wp_viewporter* Viewporter() const { return viewporter_; }
    wp_fractional_scale_manager_v1* FractionalScale() const { return fractionalScale_; }
    WaylandInput& Input() { return input_; }

    // In the order the compositor announced them.
    const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }
    // `changed` hears of every output whose description is complete or
    // changed (a new output the first time); `gone` of every output going,
    // before its proxy goes. Both run on the thread of the event loop.
    void WatchOutputs(std::function<void(WaylandOutput&)> changed,
                      std::function<void(WaylandOutput&)> gone);
    // Called once when the connection breaks (the compositor ended or
    // refused a request): nothing can be shown any more.
    void WatchLoss(std::function<void()> lost) { lost_ = std::move(lost); }

    // Sends what is queued.
    void Flush();
    // Waits until the compositor has answered everything sent so far,
    // dispatching what it sends meanwhile. False when the connection broke.
    bool Roundtrip();

private:
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void AddOutput(std::uint32_t name, std::uint32_t version);
    // Asks where the output lies, when the compositor can tell.
    void WatchPlace(WaylandOutput& output);
    void RemoveOutput(std::uint32_t name);
    static const wl_registry_listener kRegistryListener;
    static const wl_output_listener kOutputListener;
    static const zxdg_output_v1_listener kPlaceListener;

    // The socket is readable.
    void Read();
    // The event loop is about to sleep.
    void BeforeSleep();
    // Reports a broken connection once.
    void CheckBroken();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractionalScale_ = nullptr;
    zxdg_output_manager_v1* places_ = nullptr;
    std::vector<std::unique_ptr<WaylandOutput>> outputs_;
    WaylandInput input_;
    std::function<void(WaylandOutput&)> changed_;
    std::function<void(WaylandOutput&)> gone_;
    std::function<void()> lost_;
    bool broken_ = false;
    std::unique_ptr<QSocketNotifier> reader_;
    // Armed while the socket is full and requests wait to be sent.
    std::unique_ptr<QSocketNotifier> writer_;
};

} // namespace veska

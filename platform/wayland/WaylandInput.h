// Keys, buttons and pointer moves of the compositor's seats, as the run's
// window messages. Only what reaches the saver's own surfaces counts; the
// pointer's position is reported in the compositor's logical pixels, the same
// across every output, so that moving onto another monitor is a move. A seat
// that gains or loses its keyboard or pointer has them bound again.
//
// No key is looked up in a keymap: every key ends a run. A key pressed with
// Alt held, Alt itself and F10 are system keys, as on Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/wayland/WaylandProtocols.h"
#include "ports/Windows.h"

namespace veska {

// The top left corner of one of the saver's surfaces in the compositor's
// logical pixels; none for a surface that is not the saver's.
using SurfacePlace = std::function<std::optional<CanvasPoint>(wl_surface*)>;

class WaylandInput {
public:
    WaylandInput();
    ~WaylandInput();
    WaylandInput(const WaylandInput&) = delete;
    WaylandInput& operator=(const WaylandInput&) = delete;

    void AddSeat(std::uint32_t global, wl_seat* seat);
    // Does nothing for a global that is not a seat.
    void RemoveSeat(std::uint32_t global);
    // Releases every seat.
    void Clear();

    // Where the input goes from now on; null: nowhere.
    void SetListener(WindowListener* listener) { listener_ = listener; }
    void SetPlaces(SurfacePlace place) { place_ = std::move(place); }

private:
    struct Seat;
    static const wl_seat_listener kSeatListener;
    static const wl_keyboard_listener kKeyboardListener;
    static const wl_pointer_listener kPointerListener;
    void Capabilities(Seat& seat, std::uint32_t caps);
    void Tell(WindowMessage message);
    void Moved(Seat& seat, wl_fixed_t x, wl_fixed_t y);

    std::vector<std::unique_ptr<Seat>> seats_;
    WindowListener* listener_ = nullptr;
    SurfacePlace place_;
};

} // namespace veska

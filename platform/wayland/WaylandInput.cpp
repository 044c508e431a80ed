#include "platform/wayland/WaylandInput.h"

#include <algorithm>
#include <cmath>
#include <linux/input-event-codes.h>
#include <unistd.h>

namespace veska {

struct WaylandInput::Seat {
    WaylandInput* input = nullptr;
    std::uint32_t global = 0;
    wl_seat* proxy = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_pointer* pointer = nullptr;
    // Keys held down, by their evdev code.
    std::set<std::uint32_t> held;
    // The saver's surface the pointer is over, and that surface's corner.
    wl_surface* pointerOver = nullptr;
    CanvasPoint corner;

    bool AltHeld() const { return held.count(KEY_LEFTALT) != 0 || held.count(KEY_RIGHTALT) != 0; }
    void ReleaseKeyboard() {
        if (keyboard == nullptr) return;
        if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(keyboard);
        else
            wl_keyboard_destroy(keyboard);
        keyboard = nullptr;
        held.clear();
    }
    void ReleasePointer() {
        if (pointer == nullptr) return;
        if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
            wl_pointer_release(pointer);
        else
            wl_pointer_destroy(pointer);
        pointer = nullptr;
        pointerOver = nullptr;
    }
    ~Seat() {
        ReleaseKeyboard();
        ReleasePointer();
        if (wl_seat_get_version(proxy) >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(proxy);
        else
            wl_seat_destroy(proxy);
    }
};

namespace {

bool IsSystemKey(std::uint32_t key, bool altHeld) {
    return altHeld || key == KEY_LEFTALT || key == KEY_RIGHTALT || key == KEY_F10;
}

} // namespace

const wl_seat_listener WaylandInput::kSeatListener = {
    // capabilities
    [](void* data, wl_seat*, std::uint32_t caps) {
        Seat* seat = static_cast<Seat*>(data);
        seat->input->Capabilities(*seat, caps);
    },
    // name
    [](void*, wl_seat*, const char*) {},
};

const wl_keyboard_listener WaylandInput::kKeyboardListener = {
    // keymap: keys are not looked up; the descriptor is ours to close.
    [](void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { ::close(fd); },
    // enter: keys held already end the run when they are released.
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array* keys) {
        Seat* seat = static_cast<Seat*>(data);
        seat->held.clear();
        const auto* key = static_cast<const std::uint32_t*>(keys->data);
        for (std::size_t i = 0; i < keys->size / sizeof(std::uint32_t); ++i)
            seat->held.insert(key[i]);
    },
    // leave: the compositor forgets what was held for us.
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
        static_cast<Seat*>(data)->held.clear();
    },
    // key
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
       std::uint32_t state) {
        Seat* seat = static_cast<Seat*>(data);
        const bool system = IsSystemKey(key, seat->AltHeld());
        if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
            seat->held.insert(key);
            seat->input->Tell(system ? WindowMessage::SysKeyDown : WindowMessage::KeyDown);
        } else {
            seat->held.erase(key);
            seat->input->Tell(system ? WindowMessage::SysKeyUp : WindowMessage::KeyUp);
        }
    },
    // modifiers
    [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
       std::uint32_t) {},
    // repeat_info: a held key is one press here; the compositor repeats nothing.
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

const wl_pointer_listener WaylandInput::kPointerListener = {
    // enter
    [](void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
       wl_fixed_t y) {
        Seat* seat = static_cast<Seat*>(data);
        seat->pointerOver = nullptr;
        const std::optional<CanvasPoint> corner =
            seat->input->place_ ? seat->input->place_(surface) : std::nullopt;
        if (!corner) return;
        seat->pointerOver = surface;
        seat->corner = *corner;
        // No cursor over the page.
        wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
        seat->input->Moved(*seat, x, y);
    },
    // leave
    [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
        static_cast<Seat*>(data)->pointerOver = nullptr;
    },
    // motion
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        Seat* seat = static_cast<Seat*>(data);
        if (seat->pointerOver != nullptr) seat->input->Moved(*seat, x, y);
    },
    // button
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
       std::uint32_t state) {
        Seat* seat = static_cast<Seat*>(data);
        if (seat->pointerOver == nullptr) return;
        if (state != WL_POINTER_BUTTON_STATE_PRESSED) {
            seat->input->Tell(WindowMessage::ButtonUp);
            return;
        }
        switch (button) {
        case BTN_LEFT:
            seat->input->Tell(WindowMessage::LeftButtonDown);
            break;
        case BTN_RIGHT:
            seat->input->Tell(WindowMessage::RightButtonDown);
            break;
        case BTN_MIDDLE:
            seat->input->Tell(WindowMessage::MiddleButtonDown);
            break;
        default:
            seat->input->Tell(WindowMessage::Other);
            break;
        }
    },
    // axis: the wheel.
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {
        Seat* seat = static_cast<Seat*>(data);
        if (seat->pointerOver != nullptr) seat->input->Tell(WindowMessage::Other);
    },
    // frame
    [](void*, wl_pointer*) {},
    // axis_source
    [](void*, wl_pointer*, std::uint32_t) {},
    // axis_stop
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    // axis_discrete
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    // axis_value120
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

WaylandInput::WaylandInput() = default;

WaylandInput::~WaylandInput() {
    Clear();
}

void WaylandInput::AddSeat(std::uint32_t global, wl_seat* proxy) {
    auto seat = std::make_unique<Seat>();
    seat->input = this;
    seat->global = global;
    seat->proxy = proxy;
    wl_seat_add_listener(proxy, &kSeatListener, seat.get());
    seats_.push_back(std::move(seat));
}

void WaylandInput::RemoveSeat(std::uint32_t global) {
    seats_.erase(std::remove_if(seats_.begin(), seats_.end(),
                                [global](const auto& seat) { return seat->global == global; }),
                 seats_.end());
}

void WaylandInput::Clear() {
    seats_.clear();
}

void WaylandInput::Capabilities(Seat& seat, std::uint32_t caps) {
    const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard && seat.keyboard == nullptr) {
        seat.keyboard = wl_seat_get_keyboard(seat.proxy);
        wl_keyboard_add_listener(seat.keyboard, &kKeyboardListener, &seat);
    } else if (!keyboard) {
        seat.ReleaseKeyboard();
    }
    if (pointer && seat.pointer == nullptr) {
        seat.pointer = wl_seat_get_pointer(seat.proxy);
        wl_pointer_add_listener(seat.pointer, &kPointerListener, &seat);
    } else if (!pointer) {
        seat.ReleasePointer();
    }
}

void WaylandInput::Tell(WindowMessage message) {
    if (listener_ != nullptr) listener_->OnMessage(message);
}

void WaylandInput::Moved(Seat& seat, wl_fixed_t x, wl_fixed_t y) {
    if (listener_ == nullptr) return;
    const auto at = [](std::int32_t corner, wl_fixed_t offset) {
        return static_cast<std::int32_t>(std::clamp(corner + std::floor(wl_fixed_to_double(offset)),
                                                    -2147483648.0, 2147483647.0));
    };
    listener_->OnMouseMove(at(seat.corner.X, x), at(seat.corner.Y, y));
}

} // namespace veska

// What the saver's Wayland e2e need of a client, on the compositor of
// $WAYLAND_DISPLAY:
//   wayland-test-client window       a full-screen window of plain red, until killed
//   wayland-test-client move DX DY   moves the pointer by DX, DY in five steps
//   wayland-test-client click        nudges the pointer by one pixel, then a left click
//   wayland-test-client key          presses and releases the space bar; prints
//                                    when it pressed it (ns of CLOCK_REALTIME, as
//                                    date +%s%N), for the benchmarks
// The pointer and the keyboard are virtual devices of the compositor's
// (wlroots); each run makes a new one, which the seat's clients bind when it
// appears: the steps wait a little for that, as wtype's -s does.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <linux/input-event-codes.h>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

const wl_registry_listener kRegistry = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
       std::uint32_t) {
        auto* g = static_cast<Globals*>(data);
        const std::string is(interface);
        if (is == wl_compositor_interface.name)
            g->compositor = static_cast<wl_compositor*>(
                wl_registry_bind(registry, name, &wl_compositor_interface, 4));
        else if (is == wl_shm_interface.name)
            g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        else if (is == xdg_wm_base_interface.name)
            g->shell = static_cast<xdg_wm_base*>(
                wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
        else if (is == wl_seat_interface.name && g->seat == nullptr)
            g->seat =
                static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (is == zwlr_virtual_pointer_manager_v1_interface.name)
            g->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
        else if (is == zwp_virtual_keyboard_manager_v1_interface.name)
            g->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    },
    [](void*, wl_registry*, std::uint32_t) {},
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "wayland-test-client: %s\n", what);
    std::exit(1);
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint32_t Now() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// The window: a red buffer of the size the compositor asks for.
struct Window {
    Globals* g = nullptr;
    wl_surface* surface = nullptr;
    xdg_surface* xdg = nullptr;
    xdg_toplevel* toplevel = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    wl_buffer* buffer = nullptr;

    void Paint() {
        const std::int32_t w = width > 0 ? width : 640;
        const std::int32_t h = height > 0 ? height : 480;
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        const int fd = memfd_create("test-window", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) Fail("no memory");
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) Fail("no memory");
        auto* pixels = static_cast<std::uint32_t*>(memory);
        for (std::size_t i = 0; i < bytes / 4; ++i)
            pixels[i] = 0xFFFF0000;
        munmap(memory, bytes);
        wl_shm_pool* pool = wl_shm_create_pool(g->shm, fd, static_cast<std::int32_t>(bytes));
        if (buffer != nullptr) wl_buffer_destroy(buffer);
        buffer = wl_shm_pool_create_buffer(pool, 0, w, h, w * 4, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        close(fd);
        wl_surface_attach(surface, buffer, 0, 0);
        wl_surface_damage_buffer(surface, 0, 0, w, h);
        wl_surface_commit(surface);
    }
};

const xdg_wm_base_listener kShell = {
    [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

const xdg_surface_listener kXdgSurface = {
    [](void* data, xdg_surface* xdg, std::uint32_t serial) {
        xdg_surface_ack_configure(xdg, serial);
        static_cast<Window*>(data)->Paint();
    },
};

const xdg_toplevel_listener kToplevel = {
    [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
        auto* window = static_cast<Window*>(data);
        window->width = width;
        window->height = height;
    },
    [](void*, xdg_toplevel*) { std::exit(0); },
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

int RunWindow(wl_display* display, Globals& g) {
    if (g.compositor == nullptr || g.shm == nullptr || g.shell == nullptr)
        Fail("the compositor has no xdg-shell");
    xdg_wm_base_add_listener(g.shell, &kShell, nullptr);
    Window window;
    window.g = &g;
    window.surface = wl_compositor_create_surface(g.compositor);
    window.xdg = xdg_wm_base_get_xdg_surface(g.shell, window.surface);
    xdg_surface_add_listener(window.xdg, &kXdgSurface, &window);
    window.toplevel = xdg_surface_get_toplevel(window.xdg);
    xdg_toplevel_add_listener(window.toplevel, &kToplevel, &window);
    xdg_toplevel_set_title(window.toplevel, "test window");
    xdg_toplevel_set_fullscreen(window.toplevel, nullptr);
    wl_surface_commit(window.surface);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}

int RunPointer(wl_display* display, Globals& g, int argc, char** argv) {
    if (g.pointers == nullptr) Fail("the compositor has no virtual pointer");
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    wl_display_roundtrip(display);
    // The seat's clients see the new device and bind it.
    Sleep(300);
    const auto move = [&](double dx, double dy) {
        zwlr_virtual_pointer_v1_motion(pointer, Now(), wl_fixed_from_double(dx),
                                       wl_fixed_from_double(dy));
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    };
    const std::string what = argv[1];
    if (what == "move" && argc == 4) {
        const double dx = std::atof(argv[2]);
        const double dy = std::atof(argv[3]);
        for (int i = 0; i < 5; ++i) {
            move(dx / 5, dy / 5);
            Sleep(100);
        }
    } else if (what == "click") {
        move(1, 0);
        Sleep(200);
        zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
        Sleep(50);
        zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    } else {
        Fail("usage: wayland-test-client window | move DX DY | click | key");
    }
    Sleep(100);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    return 0;
}

// A keymap of one key, the space bar, for the compositor's xkbcommon.
constexpr char kKeymap[] = R"(xkb_keymap {
  xkb_keycodes "test" { minimum = 8; maximum = 255; <SPCE> = 65; };
  xkb_types "test" { include "complete" };
  xkb_compatibility "test" { include "complete" };
  xkb_symbols "test" { key <SPCE> { [ space ] }; };
};
)";

int RunKey(wl_display* display, Globals& g) {
    if (g.keyboards == nullptr || g.seat == nullptr) Fail("the compositor has no virtual keyboard");
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);
    const int fd = memfd_create("test-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, kKeymap, sizeof kKeymap) != static_cast<ssize_t>(sizeof kKeymap))
        Fail("no keymap");
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, sizeof kKeymap);
    close(fd);
    wl_display_roundtrip(display);
    Sleep(300);
    timespec pressed{};
    clock_gettime(CLOCK_REALTIME, &pressed);
    zwp_virtual_keyboard_v1_key(keyboard, Now(), KEY_SPACE, WL_KEYBOARD_KEY_STATE_PRESSED);
    wl_display_flush(display);
    std::printf("%lld%09ld\n", static_cast<long long>(pressed.tv_sec), pressed.tv_nsec);
    std::fflush(stdout);
    Sleep(50);
    zwp_virtual_keyboard_v1_key(keyboard, Now(), KEY_SPACE, WL_KEYBOARD_KEY_STATE_RELEASED);
    wl_display_roundtrip(display);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_roundtrip(display);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) Fail("usage: wayland-test-client window | move DX DY | click | key");
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) Fail("no Wayland display");
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, &g);
    wl_display_roundtrip(display);
    const std::string what = argv[1];
    const int code = what == "window" ? RunWindow(display, g)
                     : what == "key"  ? RunKey(display, g)
                                      : RunPointer(display, g, argc, argv);
    wl_display_disconnect(display);
    return code;
}

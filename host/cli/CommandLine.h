// The Linux front end's own modes, beside the classic switches: trying the
// saver in a window, rendering one page to a PNG file, and XScreenSaver's
// conventions (drawing into its window, previewing in a given window, the
// standard hack options and settings for one run).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/SettingsOverrides.h"
#include "ports/Screen.h"

namespace veska {

enum class ExtraModeKind {
    None,     // the arguments are the classic switches
    Window,   // --window: in an ordinary window
    Render,   // --render FILE.png: one finished page, offscreen
    Root,     // --root: full size in XScreenSaver's window or the root window
    WindowId, // --window-id ID: a preview inside that window
    Idle,     // --idle SECONDS: resident, a full-screen run when the session idles
    Help,     // --help: the usage, on stdout
    Version,  // --version
};

// The display server a run asks for with --wayland or --x11.
enum class DisplayServer {
    Any,     // whichever the session offers
    Wayland, // --wayland
    X11,     // --x11
};

struct ExtraMode {
    ExtraModeKind Kind = ExtraModeKind::None;
    // The arguments without --wayland and --x11: the classic switches read
    // them.
    std::vector<std::string> Args;
    DisplayServer Server = DisplayServer::Any;
    std::string File;                  // Render: the PNG to write
    std::optional<ScreenSize> Size;    // Render, Window: --size WxH
    std::optional<std::uint64_t> Seed; // --seed N: a fixed random sequence
    bool PixelExact = false;           // Render: --pixel-exact, the old line rules
    NativeHandle WindowId = 0;         // WindowId
    std::int32_t IdleSeconds = 0;      // Idle
    SettingsOverrides Overrides;       // --speed N and the like
};

// The largest page, in either direction, that --size accepts.
inline constexpr std::int32_t kMaxPageSide = 16384;

// Recognises the extra modes; each option may start with one hyphen or two,
// and they come in any order. --wayland and --x11 may stand anywhere, the
// classic switches included ("/s --wayland"). Kind None when the first
// other argument is none of them. --window-id wins over --root, as
// XScreenSaver's preview appends it to a --root command; settings or hack
// options alone run in a window, as XScreenSaver's hacks do. Raises
// EConvertError, with a message for the user, on a malformed or misplaced
// option.
ExtraMode ParseExtraMode(const std::vector<std::string>& args);

// Whether the mode shows anything, and so needs a display at all.
bool NeedsDisplay(const ExtraMode& mode);

// Whether the mode draws into a window another program names by its X11 id
// (/p ID, --root, --window-id): only an X server can serve it.
bool NeedsX11(const ExtraMode& mode);

// The display server a mode runs on: X11 for the modes that need it; else
// the one asked for; else Wayland in a Wayland session (`waylandSession`:
// $WAYLAND_DISPLAY is set), X11 otherwise.
DisplayServer ChooseDisplayServer(const ExtraMode& mode, bool waylandSession);

// Every mode and option, one per line, with the ranges the values take.
std::string ExtraModesUsage();

// A window id as XScreenSaver writes it: decimal, or hexadecimal after 0x.
// Raises EConvertError when it is not one, or 0, or beyond 32 bits.
NativeHandle ParseXWindowId(const std::string& text);

} // namespace veska

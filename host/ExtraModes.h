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
#include "platform/Platform.h"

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

struct ExtraMode {
    ExtraModeKind Kind = ExtraModeKind::None;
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
// and they come in any order. Kind None when the first argument is none of
// them. --window-id wins over --root, as XScreenSaver's preview appends it to
// a --root command; settings or hack options alone run in a window, as
// XScreenSaver's hacks do. Raises EConvertError, with a message for the user,
// on a malformed or misplaced option.
ExtraMode ParseExtraMode(const std::vector<std::string>& args);

// Every mode and option, one per line, with the ranges the values take.
std::string ExtraModesUsage();

// A window id as XScreenSaver writes it: decimal, or hexadecimal after 0x.
// Raises EConvertError when it is not one, or 0, or beyond 32 bits.
NativeHandle ParseXWindowId(const std::string& text);

} // namespace veska

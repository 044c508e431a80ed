#include "host/cli/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "base/Errors.h"
#include "host/cli/IdleWatch.h"
#include "host/cli/Modes.h"

namespace veska {

namespace {

// The option's name without its one or two leading hyphens; empty when the
// argument is not an option.
std::string OptionName(const std::string& arg) {
    if (arg.size() >= 3 && arg[0] == '-' && arg[1] == '-') return arg.substr(2);
    if (arg.size() >= 2 && arg[0] == '-') return arg.substr(1);
    return {};
}

std::uint64_t ParseUnsigned(const std::string& text, int base, const std::string& what) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw EConvertError("'" + text + "' is not a valid " + what);
    }
    return value;
}

ScreenSize ParseSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    const auto invalid = [&] {
        return EConvertError("'" + text + "' is not a valid size (WIDTHxHEIGHT, 1 to " +
                             std::to_string(kMaxPageSide) + " each)");
    };
    if (x == std::string::npos) throw invalid();
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    try {
        w = ParseUnsigned(text.substr(0, x), 10, "size");
        h = ParseUnsigned(text.substr(x + 1), 10, "size");
    } catch (const EConvertError&) {
        throw invalid();
    }
    if (w < 1 || h < 1 || w > kMaxPageSide || h > kMaxPageSide) throw invalid();
    return {static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}

} // namespace

NativeHandle ParseXWindowId(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::uint64_t id = ParseUnsigned(hex ? text.substr(2) : text, hex ? 16 : 10, "window id");
    if (id == 0 || id > 0xFFFFFFFFu) throw EConvertError("'" + text + "' is not a valid window id");
    return static_cast<NativeHandle>(id);
}

namespace {

// XScreenSaver's standard hack options that mean nothing here.
bool IgnoredHackOption(const std::string& name) {
    return name == "fps" || name == "no-fps" || name == "install" || name == "noinstall" ||
           name == "mono";
}

bool ExtraOption(const std::string& name) {
    if (name == "window" || name == "render" || name == "root" || name == "window-id" ||
        name == "size" || name == "seed" || name == "pixel-exact" || name == "help" ||
        name == "version" || name == "visual" || name == "idle" || IgnoredHackOption(name)) {
        return true;
    }
    bool on = false;
    return FindOverride(name, on) != nullptr;
}

void ParseModeOptions(ExtraMode& mode) {
    const std::vector<std::string>& args = mode.Args;
    if (args.empty() || !ExtraOption(OptionName(args[0]))) return;
    bool window = false, render = false, root = false, windowId = false, help = false,
         version = false, idle = false, others = false;
    std::size_t i = 0;
    const auto value = [&](const std::string& option) -> const std::string& {
        if (i >= args.size()) throw EConvertError("--" + option + " needs a value");
        return args[i++];
    };
    while (i < args.size()) {
        const std::string& arg = args[i++];
        const std::string option = OptionName(arg);
        others = others || option != "idle";
        if (option == "idle") {
            idle = true;
            const std::string& text = value(option);
            std::uint64_t seconds = 0;
            try {
                seconds = ParseUnsigned(text, 10, "number of seconds");
            } catch (const EConvertError&) {
            }
            if (seconds < kMinIdleSeconds || seconds > kMaxIdleSeconds)
                throw EConvertError("--idle takes a number of seconds from " +
                                    std::to_string(kMinIdleSeconds) + " to " +
                                    std::to_string(kMaxIdleSeconds) + ", not '" + text + "'");
            mode.IdleSeconds = static_cast<std::int32_t>(seconds);
        } else if (option == "window") {
            window = true;
        } else if (option == "render") {
            render = true;
            mode.File = value(option);
        } else if (option == "root") {
            root = true;
        } else if (option == "window-id") {
            windowId = true;
            mode.WindowId = ParseXWindowId(value(option));
        } else if (option == "size") {
            mode.Size = ParseSize(value(option));
        } else if (option == "seed") {
            mode.Seed = ParseUnsigned(value(option), 10, "seed");
        } else if (option == "pixel-exact") {
            mode.PixelExact = true;
        } else if (option == "help") {
            help = true;
        } else if (option == "version") {
            version = true;
        } else if (option == "visual") {
            value(option);
        } else if (IgnoredHackOption(option)) {
        } else if (bool on = false; const OverrideOption* o = FindOverride(option, on)) {
            SetOverride(mode.Overrides, *o, o->kind == OverrideKind::Switch ? "" : value(option),
                        on);
        } else {
            throw EConvertError("unexpected argument '" + arg + "'");
        }
    }
    if (help) {
        mode.Kind = ExtraModeKind::Help;
    } else if (version) {
        mode.Kind = ExtraModeKind::Version;
    } else if (idle) {
        // Each run is a plain /s: its settings are veska.cfg's.
        if (others)
            throw EConvertError("--idle goes alone (or with --wayland or --x11 for its runs): "
                                "its runs take the settings of veska.cfg");
        mode.Kind = ExtraModeKind::Idle;
    } else if (render) {
        if (window || root || windowId)
            throw EConvertError(
                "--render draws offscreen, without --window, --root or --window-id");
        mode.Kind = ExtraModeKind::Render;
    } else if (windowId) {
        mode.Kind = ExtraModeKind::WindowId;
    } else if (root) {
        mode.Kind = ExtraModeKind::Root;
    } else {
        mode.Kind = ExtraModeKind::Window;
    }
    const bool sized = mode.Kind == ExtraModeKind::Render || mode.Kind == ExtraModeKind::Window;
    if (mode.Size && !sized) throw EConvertError("--size goes with --render or --window only");
    if (mode.PixelExact && mode.Kind != ExtraModeKind::Render)
        throw EConvertError("--pixel-exact goes with --render only");
}

} // namespace

ExtraMode ParseExtraMode(const std::vector<std::string>& all) {
    ExtraMode mode;
    bool wayland = false;
    bool x11 = false;
    for (const std::string& arg : all) {
        const std::string option = OptionName(arg);
        if (option == "wayland") {
            wayland = true;
        } else if (option == "x11") {
            x11 = true;
        } else {
            mode.Args.push_back(arg);
        }
    }
    if (wayland && x11) throw EConvertError("--wayland and --x11 exclude each other");
    mode.Server = wayland ? DisplayServer::Wayland : x11 ? DisplayServer::X11 : DisplayServer::Any;
    ParseModeOptions(mode);
    if (mode.Server == DisplayServer::Wayland && NeedsX11(mode)) {
        throw EConvertError("--wayland does not go with --root, --window-id or /p: they draw "
                            "into X11 windows");
    }
    return mode;
}

bool NeedsDisplay(const ExtraMode& mode) {
    switch (mode.Kind) {
    case ExtraModeKind::Render:
    case ExtraModeKind::Help:
    case ExtraModeKind::Version:
    case ExtraModeKind::Idle:
        return false;
    case ExtraModeKind::None: {
        const std::optional<char> letter = ModeLetter(mode.Args);
        return letter == 'S' || letter == 'C' || (letter == 'P' && mode.Args.size() >= 2);
    }
    case ExtraModeKind::Window:
    case ExtraModeKind::Root:
    case ExtraModeKind::WindowId:
        return true;
    }
    return true;
}

bool NeedsX11(const ExtraMode& mode) {
    if (mode.Kind == ExtraModeKind::Root || mode.Kind == ExtraModeKind::WindowId) return true;
    return mode.Kind == ExtraModeKind::None && ModeLetter(mode.Args) == 'P' &&
           mode.Args.size() >= 2;
}

DisplayServer ChooseDisplayServer(const ExtraMode& mode, bool waylandSession) {
    if (NeedsX11(mode)) return DisplayServer::X11;
    if (mode.Server != DisplayServer::Any) return mode.Server;
    return waylandSession ? DisplayServer::Wayland : DisplayServer::X11;
}

std::string ExtraModesUsage() {
    std::string usage = R"(usage: veska [/s | /p ID | /c | /a ID] [--wayland | --x11]
       veska --window [--size WxH] [--seed N] [--wayland | --x11] [SETTINGS]
       veska --render FILE.png [--size WxH] [--seed N] [--pixel-exact] [SETTINGS]
       veska --root [--window-id ID] [SETTINGS]
       veska --idle SECONDS [--wayland | --x11]
       veska --help | --version
  /s               full screen            /p ID       preview inside window ID
  /c               the settings dialog    /a ID       change the password
  --window         in an ordinary window (also without a mode option)
  --render FILE    one finished page written as PNG, without a display
  --pixel-exact    with --render: one-pixel lines without smoothing, the
                   same pixels on every system
  --root           full size in $XSCREENSAVER_WINDOW, else the root window
  --window-id ID   a preview inside X11 window ID (decimal or 0x hex)
  --wayland        show /s, /c and --window through Wayland (the default
                   where $WAYLAND_DISPLAY is set)
  --x11            show them through X11 ($DISPLAY) instead
  --idle SECONDS   stays resident and starts /s whenever the session has had
                   no input for SECONDS (1 to 86400), as the session reports
                   it: a playing video holds it off; SIGTERM ends it
  -fps, -no-fps, -visual V, -install, -noinstall, -mono: accepted, ignored
Settings for this run only (veska.cfg keeps its own):
)";
    for (const OverrideOption& option : OverrideOptions()) {
        std::string line = std::string("  --") + option.name;
        std::string range;
        switch (option.kind) {
        case OverrideKind::Range: {
            const ControlRange& r = RangeOf(option.control);
            line += " N";
            range = " (" + std::to_string(r.min) + " to " + std::to_string(r.max) + ")";
            break;
        }
        case OverrideKind::WidthFactor: {
            const std::string expects = OverrideExpects(option);
            line += " X";
            range = " (" + expects.substr(expects.find("from ") + 5) + ")";
            break;
        }
        case OverrideKind::Switch:
            line += ", --no-" + std::string(option.name);
            break;
        case OverrideKind::Colour:
            line += " C";
            range = " (#rrggbb or a colour name)";
            break;
        case OverrideKind::File:
            line += " FILE";
            break;
        case OverrideKind::Pen:
            line += " PEN";
            range = std::string(" (") + PenName(PenKind::Shaded) + " or " + PenName(PenKind::Even) +
                    "; without it, the dialog's choice)";
            break;
        case OverrideKind::Hand:
            line += " HAND";
            range = std::string(" (") + HandName(HandKind::Natural) + " or " +
                    HandName(HandKind::Classic) + "; without it, the dialog's choice)";
            break;
        }
        line.resize(std::max<std::size_t>(line.size() + 1, 29), ' ');
        usage += line + option.label + range + "\n";
    }
    return usage;
}

} // namespace veska

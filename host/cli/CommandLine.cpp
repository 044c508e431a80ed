#include "host/cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "host/cli/IdleWatch.h"
#include "host/cli/Modes.h"

namespace veska {

namespace {

// The option's name without its one or two leading hyphens; empty when the
// argument does not start with a hyphen followed by a name.
std::string OptionName(const std::string& arg) {
    if (arg.size() >= 3 && arg[0] == '-' && arg[1] == '-') return arg.substr(2);
    if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') return arg.substr(1);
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
        return CommandLineError("'" + text + "' is not a valid size (WIDTHxHEIGHT, 1 to " +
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

bool HexPrefix(const std::string& text) {
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// XScreenSaver's standard hack options that mean nothing here.
bool IgnoredHackOption(const std::string& name) {
    return name == "fps" || name == "no-fps" || name == "install" || name == "noinstall" ||
           name == "mono";
}

// The options that choose a mode, with what they take.
enum class Takes { Nothing, Value };
struct ModeOption {
    const char* name;
    Mode mode;
    Takes takes;
};
constexpr ModeOption kModeOptions[] = {
    {"window", Mode::Window, Takes::Nothing},    {"render", Mode::Render, Takes::Value},
    {"record", Mode::Record, Takes::Value},      {"root", Mode::Root, Takes::Nothing},
    {"window-id", Mode::WindowId, Takes::Value}, {"idle", Mode::Idle, Takes::Value},
    {"help", Mode::Help, Takes::Nothing},        {"version", Mode::Version, Takes::Nothing},
};

const ModeOption* FindModeOption(const std::string& name) {
    for (const ModeOption& option : kModeOptions)
        if (name == option.name) return &option;
    return nullptr;
}

// The other options a mode may take, beside the settings.
bool OtherOption(const std::string& name) {
    return name == "size" || name == "seed" || name == "pixel-exact" || name == "visual" ||
           name == "wayland" || name == "x11" || IgnoredHackOption(name);
}

bool KnownOption(const std::string& name) {
    bool on = false;
    return !name.empty() &&
           (FindModeOption(name) != nullptr || OtherOption(name) || FindOverride(name, on));
}

std::int32_t ParseIdleSeconds(const std::string& text) {
    std::uint64_t seconds = 0;
    try {
        seconds = ParseUnsigned(text, 10, "number of seconds");
    } catch (const EConvertError&) {
    }
    if (seconds < kMinIdleSeconds || seconds > kMaxIdleSeconds)
        throw CommandLineError("--idle takes a number of seconds from " +
                               std::to_string(kMinIdleSeconds) + " to " +
                               std::to_string(kMaxIdleSeconds) + ", not '" + text + "'");
    return static_cast<std::int32_t>(seconds);
}

// The switch's mode: its letter's, and the preview only with a window.
Mode SwitchMode(std::optional<char> letter, bool hasWindow) {
    switch (letter.value_or('\0')) {
    case 'A':
        return Mode::Password;
    case 'C':
        return Mode::Settings;
    case 'P':
        return hasWindow ? Mode::Preview : Mode::NoMode;
    case 'S':
        return Mode::Saver;
    default:
        return Mode::NoMode;
    }
}

bool TakesWindow(std::optional<char> letter) {
    return letter == 'A' || letter == 'C' || letter == 'P';
}

// Reads every argument into `line`; the mode is settled afterwards.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& args) : args_(args) {}

    CommandLine Read() {
        while (next_ < args_.size()) {
            const std::string& arg = args_[next_++];
            const std::string name = OptionName(arg);
            if (KnownOption(name)) {
                Option(arg, name);
            } else if (name.size() > 1 && arg.starts_with("--")) {
                throw CommandLineError("unknown option '" + arg + "'");
            } else if (!haveSwitch_) {
                Switch(arg);
            } else {
                throw CommandLineError("unexpected argument '" + arg + "' after '" + line_.Switch +
                                       "'");
            }
        }
        Settle();
        return line_;
    }

private:
    const std::string& Value(const std::string& arg) {
        if (next_ >= args_.size()) throw CommandLineError(arg + " needs a value");
        return args_[next_++];
    }

    void Option(const std::string& arg, const std::string& name) {
        if (const ModeOption* mode = FindModeOption(name)) {
            modes_.push_back(mode->mode);
            const std::string value = mode->takes == Takes::Value ? Value(arg) : std::string();
            if (mode->mode == Mode::Render || mode->mode == Mode::Record) line_.File = value;
            if (mode->mode == Mode::WindowId) {
                try {
                    line_.Window = ParseXWindowId(value);
                } catch (const EConvertError& e) {
                    throw CommandLineError(e.what());
                }
            }
            if (mode->mode == Mode::Idle) line_.IdleSeconds = ParseIdleSeconds(value);
        } else if (name == "size") {
            line_.Size = ParseSize(Value(arg));
        } else if (name == "seed") {
            try {
                line_.Seed = ParseUnsigned(Value(arg), 10, "seed");
            } catch (const EConvertError& e) {
                throw CommandLineError(e.what());
            }
        } else if (name == "pixel-exact") {
            line_.PixelExact = true;
        } else if (name == "visual") {
            Value(arg);
        } else if (name == "wayland" || name == "x11") {
            const DisplayServer server =
                name == "x11" ? DisplayServer::X11 : DisplayServer::Wayland;
            if (line_.Server != DisplayServer::Any && line_.Server != server)
                throw CommandLineError("--wayland and --x11 exclude each other");
            line_.Server = server;
        } else if (IgnoredHackOption(name)) {
        } else if (bool on = false; const OverrideOption* o = FindOverride(name, on)) {
            try {
                SetOverride(line_.Overrides, *o, o->kind == OverrideKind::Switch ? "" : Value(arg),
                            on);
            } catch (const CommandLineError&) {
                throw;
            } catch (const EConvertError& e) {
                throw CommandLineError(e.what());
            }
        }
    }

    void Switch(const std::string& arg) {
        haveSwitch_ = true;
        line_.Switch = arg;
        const std::optional<char> letter = SwitchLetter(arg);
        if (!TakesWindow(letter)) return;
        // /c:HWND, as the Screen Saver Settings panel writes it.
        std::optional<std::string> window;
        if (letter == 'C' && arg.size() > 3 && arg[2] == ':') window = arg.substr(3);
        // The next argument is the window unless it is an option.
        if (!window && next_ < args_.size() && !KnownOption(OptionName(args_[next_])))
            window = args_[next_++];
        if (!window) return;
        hasWindow_ = true;
        try {
            line_.Window = ParseWindowHandle(*window);
        } catch (const EConvertError& e) {
            line_.WindowError = e.what();
        }
    }

    void Settle() {
        const std::optional<char> letter = SwitchLetter(line_.Switch);
        const auto has = [&](Mode m) {
            return std::find(modes_.begin(), modes_.end(), m) != modes_.end();
        };
        // --help and --version answer whatever else was asked.
        if (has(Mode::Help)) {
            line_.Kind = Mode::Help;
            return;
        }
        if (has(Mode::Version)) {
            line_.Kind = Mode::Version;
            return;
        }
        // XScreenSaver's preview appends --window-id to a --root command.
        if (has(Mode::WindowId))
            modes_.erase(std::remove(modes_.begin(), modes_.end(), Mode::Root), modes_.end());
        std::sort(modes_.begin(), modes_.end());
        modes_.erase(std::unique(modes_.begin(), modes_.end()), modes_.end());
        if (modes_.size() > 1) throw CommandLineError(Conflict(modes_[0], modes_[1]));
        if (haveSwitch_ && !modes_.empty()) {
            // A word beside a mode option is a switch only if it names a mode.
            if (SwitchMode(letter, true) == Mode::NoMode)
                throw CommandLineError("unexpected argument '" + line_.Switch + "' with " +
                                       OptionOf(modes_[0]));
            throw CommandLineError("'" + line_.Switch + "' and " + OptionOf(modes_[0]) +
                                   " name two modes");
        }
        if (haveSwitch_) {
            line_.Kind = SwitchMode(letter, hasWindow_);
        } else {
            line_.Kind = modes_.empty() ? Mode::NoSwitch : modes_[0];
        }
        Check();
    }

    static std::string OptionOf(Mode mode) {
        for (const ModeOption& option : kModeOptions)
            if (option.mode == mode) return std::string("--") + option.name;
        return "a switch";
    }

    static std::string Conflict(Mode a, Mode b) {
        return OptionOf(a) + " and " + OptionOf(b) + " name two modes";
    }

    // What goes with which mode.
    void Check() const {
        const Mode kind = line_.Kind;
        const bool sized = kind == Mode::Render || kind == Mode::Record || kind == Mode::Window ||
                           kind == Mode::NoSwitch;
        if (line_.Size && !sized)
            throw CommandLineError("--size goes with --render, --record or --window only");
        if (kind == Mode::Record && !RecordFormatOf(line_.File))
            throw CommandLineError("--record writes FILE.inkml or FILE.svg, not '" + line_.File +
                                   "'");
        if (line_.PixelExact && kind != Mode::Render)
            throw CommandLineError("--pixel-exact goes with --render only");
        if (!line_.Overrides.given.empty() || line_.Overrides.poems || line_.Overrides.pen) {
            if (kind == Mode::Idle)
                throw CommandLineError("--idle takes no settings: its runs take those of "
                                       "veska.cfg");
            if (!RowOf(kind).Draws && kind != Mode::NoMode)
                throw CommandLineError("settings options go with a mode that draws (/s, /p ID, "
                                       "--window, --root, --window-id, --render, --record), not "
                                       "with '" +
                                       line_.Switch + "'");
        }
        if (kind == Mode::Idle && line_.Seed)
            throw CommandLineError("--idle takes no --seed: its runs take their own");
        const bool x11Window = RowOf(kind).Display == Needs::X11Window;
        if (line_.Server == DisplayServer::Wayland && x11Window)
            throw CommandLineError("--wayland does not go with --root, --window-id or /p ID: "
                                   "they draw into X11 windows");
    }

    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    CommandLine line_;
    bool haveSwitch_ = false;
    bool hasWindow_ = false;
    std::vector<Mode> modes_;
};

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    return Reader(args).Read();
}

std::optional<RecordFormat> RecordFormatOf(const std::string& file) {
    const auto endsWith = [&](const std::string& ending) {
        if (file.size() <= ending.size()) return false;
        const std::string tail = file.substr(file.size() - ending.size());
        return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    if (endsWith(".inkml")) return RecordFormat::Inkml;
    if (endsWith(".svg")) return RecordFormat::Svg;
    return std::nullopt;
}

std::optional<char> SwitchLetter(const std::string& switchText) {
    if (switchText.size() < 2) return std::nullopt;
    const unsigned char c = static_cast<unsigned char>(switchText[1]);
    return static_cast<char>(std::toupper(c));
}

NativeHandle ParseWindowHandle(const std::string& text) {
    const auto invalid = [&] {
        return EConvertError("'" + text + "' is not a valid integer value");
    };
    if (HexPrefix(text)) {
        std::uint64_t id = 0;
        try {
            id = ParseUnsigned(text.substr(2), 16, "window id");
        } catch (const EConvertError&) {
            throw invalid();
        }
        if (id > 0xFFFFFFFFu) throw invalid();
        return static_cast<NativeHandle>(id);
    }
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) throw invalid();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') throw invalid();
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) throw invalid();
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) throw invalid();
    if (value < 0) throw EConvertError("'" + text + "' is not a valid window handle");
    return static_cast<NativeHandle>(value);
}

NativeHandle ParseXWindowId(const std::string& text) {
    const bool hex = HexPrefix(text);
    const std::uint64_t id = ParseUnsigned(hex ? text.substr(2) : text, hex ? 16 : 10, "window id");
    if (id == 0 || id > 0xFFFFFFFFu) throw EConvertError("'" + text + "' is not a valid window id");
    return static_cast<NativeHandle>(id);
}

std::string Usage() {
    std::string usage = R"(usage: veska [/s | /p ID | /c | /a ID] [--wayland | --x11] [SETTINGS]
       veska --window [--size WxH] [--seed N] [--wayland | --x11] [SETTINGS]
       veska --render FILE.png [--size WxH] [--seed N] [--pixel-exact] [SETTINGS]
       veska --record FILE.inkml|FILE.svg [--size WxH] [--seed N] [SETTINGS]
       veska --root [--window-id ID] [SETTINGS]
       veska --idle SECONDS [--wayland | --x11]
       veska --help | --version
Options and the switch may come in any order; SETTINGS apply to every mode
that draws.
  /s               full screen            /p ID       preview inside window ID
  /c               the settings dialog    /a ID       change the password
  --window         in an ordinary window (also without a switch)
  --render FILE    one finished page written as PNG, without a display
  --pixel-exact    with --render: one-pixel lines without smoothing, the
                   same pixels on every system
  --record FILE    that page with the pen's whole course: W3C InkML (X, Y,
                   T, W; a trace group per word) or an animated SVG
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

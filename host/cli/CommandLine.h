// The program's one command line, read the same way on Linux and Windows.
//
// An argument that names a known option (one hyphen or two, as XScreenSaver
// writes them) is that option, wherever it stands. The first other argument
// is the switch of the classic entry point: only its second character counts,
// in either case, so /s, -S, xs and /sfoo all start the saver, /c:1234 the
// settings dialog, and a letter that names no mode runs nothing. A switch that
// takes a window (/p, /a, /c) takes it from the next argument (/c also after
// a colon). Any other argument after the switch is an error, as is an unknown
// option or a value out of range: so `/s --font-size 40` and
// `--font-size 40 /s` are the same run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "host/SettingsOverrides.h"
#include "ports/Screen.h"

namespace veska {

enum class Mode {
    // The classic switches.
    Password, // /a [ID]: change the password (Windows 9x)
    Settings, // /c [ID]: the settings dialog, ID its owner window
    Preview,  // /p ID: a preview inside window ID
    Saver,    // /s: full screen
    NoMode,   // a switch that names no mode, or /p without a window: nothing runs
    // No switch and no mode option: each system has its default (Linux: the
    // window to try the saver in; Windows: the settings dialog).
    NoSwitch,
    // The program's own modes.
    Window,   // --window: the saver in an ordinary window
    Render,   // --render FILE.png: one finished page, offscreen
    Record,   // --record FILE.inkml|FILE.svg: that page with the pen's whole course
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

struct CommandLine {
    Mode Kind = Mode::NoSwitch;
    // The switch as given ("/s", "-S"); empty without one.
    std::string Switch;
    // The window the switch or --window-id names: the preview's parent, the
    // password dialog's owner, the settings dialog's owner (0: none).
    NativeHandle Window = 0;
    // The switch's window argument was given but names no window: why.
    // Linux refuses the command line for it; on Windows the preview reports it
    // in its error box, as the classic entry point does.
    std::optional<std::string> WindowError;
    DisplayServer Server = DisplayServer::Any;
    std::string File;                  // Render, Record: the file to write
    std::optional<ScreenSize> Size;    // Render, Record, Window: --size WxH
    std::optional<std::uint64_t> Seed; // --seed N: a fixed random sequence
    bool PixelExact = false;           // Render: --pixel-exact, the old line rules
    std::int32_t IdleSeconds = 0;      // Idle
    SettingsOverrides Overrides;       // --speed N and the like

    bool operator==(const CommandLine&) const = default;
};

// A command line that cannot be run: the message names the argument.
class CommandLineError : public EConvertError {
public:
    using EConvertError::EConvertError;
};

// The largest page, in either direction, that --size accepts.
inline constexpr std::int32_t kMaxPageSide = 16384;

// `args` without the program's name. Raises CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --record writes, by the file's extension (any case): .inkml or .svg.
enum class RecordFormat { Inkml, Svg };
std::optional<RecordFormat> RecordFormatOf(const std::string& file);

// The second character of `switchText`, upper-cased; none when it has no
// second character.
std::optional<char> SwitchLetter(const std::string& switchText);

// A window handle as the classic switches write it: decimal (blanks before it
// and a sign allowed, from 0 to 2^31 - 1), or hexadecimal after 0x as X11
// programs write ids. Raises EConvertError otherwise.
NativeHandle ParseWindowHandle(const std::string& text);

// A window id as XScreenSaver writes it: decimal, or hexadecimal after 0x.
// Raises EConvertError when it is not one, or 0, or beyond 32 bits.
NativeHandle ParseXWindowId(const std::string& text);

// Every mode and option, one per line, with the ranges the values take.
std::string Usage();

// The line after a refused command line.
inline constexpr const char* kTryHelp = "Try 'veska --help'.";

} // namespace veska

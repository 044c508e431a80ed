// The program's entry: one mode per process, chosen by the second character of
// the first argument (/s full screen, /p ID preview, /c settings, /a ID
// password change), guarded by a single-instance lock, with one error box for
// whatever escapes the preview or the full-screen run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/Application.h"
#include "ports/System.h"
#include "ports/Windows.h"

namespace veska {

inline constexpr const char* kInstanceMutexName = "VESKA Screen Saver by Quorvan.";
inline constexpr const char* kApplicationTitle = "Veska Screen Saver by Quorvan.";
inline constexpr const char* kPasswordProviderKey = "SCRSAVE";

// After the settings dialog, and when another instance holds the lock.
inline constexpr int kExitSettingsOrBusy = 138;
inline constexpr int kExitNormal = 0;

// The second character of the first argument, upper-cased; none without
// arguments or when the first one is shorter than two characters. The first
// character (a slash or a hyphen, usually) and anything after the second
// are not looked at.
std::optional<char> ModeLetter(const std::vector<std::string>& args);

// A window handle written as a decimal number: blanks before it and a sign
// are allowed; it must fit in 32 signed bits and not be negative. Raises
// EConvertError otherwise.
NativeHandle ParseWindowHandle(const std::string& text);

// The text of the error box: the support address and the error's message.
std::string EntryErrorText(const std::string& message);

// Runs the mode the arguments (without the program's name) ask for and
// returns the exit code.
int EntryPoint(const std::vector<std::string>& args, Application& app, System& system,
               FrontEnd& front);

} // namespace veska

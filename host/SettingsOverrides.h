// Settings given on the command line for one run: XScreenSaver's settings
// panel passes its sliders and check boxes this way. They replace what the
// settings file holds for this run only; the file never sees them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/PenChoice.h"
#include "settings/SaverSettings.h"
#include "settings/dialog/ParsControls.h"

namespace veska {

class RunContext;

enum class OverrideKind {
    Range,       // a whole number in the range of the dialog's control
    WidthFactor, // a decimal number in [kMinWidthFactor, kMaxWidthFactor]
    Switch,      // --NAME sets it, --no-NAME clears it
    Colour,      // #rrggbb or a colour name
    File,        // a poem collection read instead of the bundled one
    Pen,         // even or shaded (PenChoice.h), stored beside the record
    Hand,        // natural or classic (PenChoice.h), stored beside it too
};

// One settings option: its name without hyphens, what it takes, a short label
// (the usage, XScreenSaver's panel) and the settings field it replaces.
struct OverrideOption {
    const char* name;
    OverrideKind kind;
    const char* label;
    ParsControl control = ParsControl::Form;        // Range
    std::int32_t TSaverSettings::*number = nullptr; // Range
    std::uint8_t TSaverSettings::*flag = nullptr;   // Switch
    TColor TSaverSettings::*colour = nullptr;       // Colour
};

// The dialog has no control for the width factor; these bound a page that is
// still legible.
inline constexpr double kMinWidthFactor = 0.25;
inline constexpr double kMaxWidthFactor = 4.0;

std::span<const OverrideOption> OverrideOptions();

// The options given, in order, with their values in a record of their own.
struct SettingsOverrides {
    TSaverSettings values;
    std::vector<const OverrideOption*> given;
    std::optional<std::filesystem::path> poems;
    std::optional<PenKind> pen;
    std::optional<HandKind> hand;

    bool operator==(const SettingsOverrides&) const = default;
};

// The settings option called `name` (without hyphens), or null. `on` tells
// a switch's --NAME from its --no-NAME.
const OverrideOption* FindOverride(const std::string& name, bool& on);

// The option's value as the command line writes it, taken from `settings`
// (the flag's state for a switch, empty for a file, the default pen for the
// pen and the default hand for the hand).
std::string OverrideValueText(const OverrideOption& option, const TSaverSettings& settings);

// What a bad value of the option is told: "--speed takes a whole number from
// 1 to 80".
std::string OverrideExpects(const OverrideOption& option);

// "#rrggbb" or a colour name (any case) as a stored colour (0x00BBGGRR).
// Raises EConvertError when it is neither.
TColor ParseColour(const std::string& text);

// The overrides over `settings`.
void ApplyOverrides(const SettingsOverrides& overrides, TSaverSettings& settings, bool previewMode);

// Reads the settings file and the pen beside it as every run does, then lays
// the run's overrides over them.
void LoadRunSettings(RunContext& ctx);

// Records the option with `value` (none for a switch, whose state is `on`).
// Raises EConvertError, naming the option and what it takes, on a bad value.
void SetOverride(SettingsOverrides& overrides, const OverrideOption& option,
                 const std::string& value, bool on);

} // namespace veska

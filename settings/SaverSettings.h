// The settings record: one fixed 68-byte file beside the executable, read by
// the saver and written by it and by the settings dialog. Fields are stored in
// the order below, each little-endian: fifteen 32-bit fields, then a double.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ports/Canvas.h"

namespace veska {

inline constexpr std::size_t kSettingsSize = 68;
inline constexpr int kSettingsFieldCount = 16;

// The Boolean fields hold the lowest byte of their stored value (0 or 1 in the
// files this program writes); Bold is the pen's weight (PenWidth.h). The
// member initialisers are the saver's defaults.
struct TSaverSettings {
    std::uint8_t RussianUI = 0;
    std::uint8_t Italic = 0;
    std::uint8_t Bold = 0;
    std::int32_t Speed = 5;
    std::int32_t SpeedDraw = 10;
    std::uint8_t RandNumber = 1;
    std::uint8_t DrawGround = 1;
    TColor FontColor = 0x00FFFF00;
    TColor PictColor = 0x00C6C3C6;
    TColor GroundColor = 0x00630000;
    std::int32_t Reserved40 = 0;
    std::int32_t Reserved44 = 0;
    std::int32_t PoemNumber = 0;
    std::int32_t Pause = 0; // a first run takes the dialog's (FirstRunSettings)
    std::int32_t FontSize = 25;
    double WidthFactor = 0.7;

    bool operator==(const TSaverSettings&) const = default;
};

// The settings dialog's defaults, which are also its controls' design-time
// values.
TSaverSettings DialogDefaultSettings();

// What a saver run holds for each field its settings file does not give
// (none on a first run): the saver's own defaults, but the dialog's pause,
// since the saver's 0 (no pause) is no value the dialog or --pause offers
// and a first page would be wiped the moment its last stroke ends.
TSaverSettings FirstRunSettings();

using SettingsBytes = std::array<std::uint8_t, kSettingsSize>;

// Decodes the fields `bytes` holds whole, in file order; each replaces its
// value in `settings`, the others keep theirs. Bytes past the record are
// ignored. Returns the number of fields decoded (kSettingsFieldCount for a
// whole record).
int DecodeSettings(std::span<const std::uint8_t> bytes, TSaverSettings& settings);

// The record's bytes: RussianUI as its byte value, the other Booleans as 0 or
// 1, the rest as they are.
SettingsBytes EncodeSettings(const TSaverSettings& settings);

} // namespace veska

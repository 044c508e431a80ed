#include "settings/SaverSettings.h"

#include <bit>

namespace veska {

namespace {

std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int32_t GetI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(GetU32(p));
}

double GetDouble(const std::uint8_t* p) {
    std::uint64_t bits = GetU32(p) | static_cast<std::uint64_t>(GetU32(p + 4)) << 32;
    return std::bit_cast<double>(bits);
}

void PutDouble(std::uint8_t* p, double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    PutU32(p, static_cast<std::uint32_t>(bits));
    PutU32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}

std::uint32_t AsStoredFlag(std::uint8_t flag) {
    return flag != 0 ? 1 : 0;
}

constexpr std::size_t FieldOffset(int field) {
    return static_cast<std::size_t>(field) * 4;
}

constexpr std::size_t FieldWidth(int field) {
    return field == kSettingsFieldCount - 1 ? 8 : 4;
}

void DecodeField(int field, const std::uint8_t* p, TSaverSettings& s) {
    switch (field) {
    case 0:
        s.RussianUI = p[0];
        break;
    case 1:
        s.Italic = p[0];
        break;
    case 2:
        s.Bold = p[0];
        break;
    case 3:
        s.Speed = GetI32(p);
        break;
    case 4:
        s.SpeedDraw = GetI32(p);
        break;
    case 5:
        s.RandNumber = p[0];
        break;
    case 6:
        s.DrawGround = p[0];
        break;
    case 7:
        s.FontColor = GetU32(p);
        break;
    case 8:
        s.PictColor = GetU32(p);
        break;
    case 9:
        s.GroundColor = GetU32(p);
        break;
    case 10:
        s.Reserved40 = GetI32(p);
        break;
    case 11:
        s.Reserved44 = GetI32(p);
        break;
    case 12:
        s.PoemNumber = GetI32(p);
        break;
    case 13:
        s.Pause = GetI32(p);
        break;
    case 14:
        s.FontSize = GetI32(p);
        break;
    case 15:
        s.WidthFactor = GetDouble(p);
        break;
    }
}

} // namespace

TSaverSettings DialogDefaultSettings() {
    TSaverSettings s;
    s.RussianUI = 1;
    s.Italic = 1;
    s.Bold = 1;
    s.Speed = 5;
    s.SpeedDraw = 40;
    s.RandNumber = 0;
    s.DrawGround = 0;
    s.FontColor = 0x00008080;
    s.PictColor = 0x00808000;
    s.GroundColor = 0x00000000;
    s.Reserved40 = 0;
    s.Reserved44 = 0;
    s.PoemNumber = 0;
    s.Pause = 5;
    s.FontSize = 10;
    s.WidthFactor = 0.8;
    return s;
}

TSaverSettings FirstRunSettings() {
    TSaverSettings s;
    s.Pause = DialogDefaultSettings().Pause;
    return s;
}

int DecodeSettings(std::span<const std::uint8_t> bytes, TSaverSettings& settings) {
    int field = 0;
    for (; field < kSettingsFieldCount; ++field) {
        std::size_t end = FieldOffset(field) + FieldWidth(field);
        if (end > bytes.size()) break;
        DecodeField(field, bytes.data() + FieldOffset(field), settings);
    }
    return field;
}

SettingsBytes EncodeSettings(const TSaverSettings& s) {
    SettingsBytes bytes{};
    std::uint8_t* p = bytes.data();
    PutU32(p + 0, s.RussianUI);
    PutU32(p + 4, AsStoredFlag(s.Italic));
    PutU32(p + 8, AsStoredFlag(s.Bold));
    PutU32(p + 12, static_cast<std::uint32_t>(s.Speed));
    PutU32(p + 16, static_cast<std::uint32_t>(s.SpeedDraw));
    PutU32(p + 20, AsStoredFlag(s.RandNumber));
    PutU32(p + 24, AsStoredFlag(s.DrawGround));
    PutU32(p + 28, s.FontColor);
    PutU32(p + 32, s.PictColor);
    PutU32(p + 36, s.GroundColor);
    PutU32(p + 40, static_cast<std::uint32_t>(s.Reserved40));
    PutU32(p + 44, static_cast<std::uint32_t>(s.Reserved44));
    PutU32(p + 48, static_cast<std::uint32_t>(s.PoemNumber));
    PutU32(p + 52, static_cast<std::uint32_t>(s.Pause));
    PutU32(p + 56, static_cast<std::uint32_t>(s.FontSize));
    PutDouble(p + 60, s.WidthFactor);
    return bytes;
}

} // namespace veska

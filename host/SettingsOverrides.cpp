#include "host/SettingsOverrides.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/Checked.h"
#include "base/Errors.h"
#include "host/RunData.h"
#include "settings/SettingsFile.h"

namespace veska {

namespace {

using enum ParsControl;
using S = TSaverSettings;

const std::array kOptions = {
    OverrideOption{"speed", OverrideKind::Range, "Writing speed", TBSpeed, &S::Speed},
    OverrideOption{"draw-speed", OverrideKind::Range, "Picture speed", TBSpeedDraw, &S::SpeedDraw},
    OverrideOption{"pause", OverrideKind::Range, "Seconds of pause after a poem", TBPause,
                   &S::Pause},
    OverrideOption{"font-size", OverrideKind::Range, "Font size", SEFontSize, &S::FontSize},
    OverrideOption{"width-factor", OverrideKind::WidthFactor, "Letter width"},
    OverrideOption{"italic", OverrideKind::Switch, "Italic", Form, nullptr, &S::Italic},
    OverrideOption{"bold", OverrideKind::Switch, "Bold", Form, nullptr, &S::Bold},
    OverrideOption{"pen", OverrideKind::Pen, "Pen"},
    OverrideOption{"hand", OverrideKind::Hand, "Hand"},
    OverrideOption{"pictures", OverrideKind::Switch, "Draw a picture under each poem", Form,
                   nullptr, &S::DrawGround},
    OverrideOption{"shuffle", OverrideKind::Switch, "Poems in random order", Form, nullptr,
                   &S::RandNumber},
    OverrideOption{"font-color", OverrideKind::Colour, "Font colour", Form, nullptr, nullptr,
                   &S::FontColor},
    OverrideOption{"picture-color", OverrideKind::Colour, "Picture colour", Form, nullptr, nullptr,
                   &S::PictColor},
    OverrideOption{"background", OverrideKind::Colour, "Background colour", Form, nullptr, nullptr,
                   &S::GroundColor},
    OverrideOption{"poems", OverrideKind::File, "Poem collection"},
};

struct NamedColour {
    const char* name;
    std::uint32_t rgb; // 0xRRGGBB
};

// The basic colours of CSS (which X11 shares but for green, gray and the
// like), a few common others, and both spellings of grey.
constexpr NamedColour kColourNames[] = {
    {"black", 0x000000},   {"silver", 0xC0C0C0},  {"gray", 0x808080},  {"grey", 0x808080},
    {"white", 0xFFFFFF},   {"maroon", 0x800000},  {"red", 0xFF0000},   {"purple", 0x800080},
    {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF}, {"green", 0x008000}, {"lime", 0x00FF00},
    {"olive", 0x808000},   {"yellow", 0xFFFF00},  {"navy", 0x000080},  {"blue", 0x0000FF},
    {"teal", 0x008080},    {"aqua", 0x00FFFF},    {"cyan", 0x00FFFF},  {"orange", 0xFFA500},
    {"brown", 0xA52A2A},   {"pink", 0xFFC0CB},    {"gold", 0xFFD700},  {"darkblue", 0x00008B},
};

TColor FromRgb(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::uint32_t ToRgb(TColor colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

template <typename T> std::optional<T> Number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::span<const OverrideOption> OverrideOptions() {
    return kOptions;
}

const OverrideOption* FindOverride(const std::string& name, bool& on) {
    for (const OverrideOption& option : kOptions) {
        on = name == option.name;
        if (on || (option.kind == OverrideKind::Switch && name == "no-" + std::string(option.name)))
            return &option;
    }
    return nullptr;
}

TColor ParseColour(const std::string& text) {
    if (text.size() == 7 && text[0] == '#') {
        const std::string digits = text.substr(1);
        const bool hex = std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        });
        if (hex) return FromRgb(static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16)));
    }
    const std::string name = Lower(text);
    for (const NamedColour& c : kColourNames)
        if (name == c.name) return FromRgb(c.rgb);
    throw EConvertError("'" + text + "' is not a colour");
}

std::string OverrideExpects(const OverrideOption& option) {
    const std::string name = std::string("--") + option.name;
    switch (option.kind) {
    case OverrideKind::Range: {
        const ControlRange& r = RangeOf(option.control);
        return name + " takes a whole number from " + std::to_string(r.min) + " to " +
               std::to_string(r.max);
    }
    case OverrideKind::WidthFactor:
        return name + " takes a number from " + Decimal(kMinWidthFactor) + " to " +
               Decimal(kMaxWidthFactor);
    case OverrideKind::Colour:
        return name + " takes #rrggbb or a colour name";
    case OverrideKind::File:
        return name + " takes a poem collection file";
    case OverrideKind::Pen:
        return name + " takes " + PenName(PenKind::Even) + " or " + PenName(PenKind::Shaded);
    case OverrideKind::Hand:
        return name + " takes " + HandName(HandKind::Natural) + " or " +
               HandName(HandKind::Classic);
    case OverrideKind::Switch:
        break;
    }
    return name + " takes no value";
}

std::string OverrideValueText(const OverrideOption& option, const TSaverSettings& settings) {
    switch (option.kind) {
    case OverrideKind::Range:
        return std::to_string(settings.*option.number);
    case OverrideKind::WidthFactor:
        return Decimal(settings.WidthFactor);
    case OverrideKind::Switch:
        return settings.*option.flag != 0 ? "true" : "false";
    case OverrideKind::Colour: {
        char text[8];
        std::snprintf(text, sizeof text, "#%06X",
                      static_cast<unsigned>(ToRgb(settings.*option.colour)));
        return text;
    }
    case OverrideKind::File:
        break;
    case OverrideKind::Pen:
        return PenName(kDefaultPen);
    case OverrideKind::Hand:
        return HandName(kDefaultHand);
    }
    return {};
}

void SetOverride(SettingsOverrides& overrides, const OverrideOption& option,
                 const std::string& value, bool on) {
    const auto bad = [&] {
        return EConvertError(OverrideExpects(option) + ", not '" + value + "'");
    };
    TSaverSettings& v = overrides.values;
    switch (option.kind) {
    case OverrideKind::Range: {
        const std::optional<std::int32_t> n = Number<std::int32_t>(value);
        const ControlRange& r = RangeOf(option.control);
        if (!n || *n < r.min || *n > r.max) throw bad();
        v.*option.number = *n;
        break;
    }
    case OverrideKind::WidthFactor: {
        const std::optional<double> x = Number<double>(value);
        if (!x || !std::isfinite(*x) || *x < kMinWidthFactor || *x > kMaxWidthFactor) throw bad();
        v.WidthFactor = *x;
        break;
    }
    case OverrideKind::Switch:
        v.*option.flag = on ? 1 : 0;
        break;
    case OverrideKind::Colour:
        try {
            v.*option.colour = ParseColour(value);
        } catch (const EConvertError&) {
            throw bad();
        }
        break;
    case OverrideKind::File:
        if (value.empty()) throw bad();
        overrides.poems = value;
        return;
    case OverrideKind::Pen: {
        const std::optional<PenKind> pen = ParsePenName(value);
        if (!pen) throw bad();
        overrides.pen = *pen;
        return;
    }
    case OverrideKind::Hand: {
        const std::optional<HandKind> hand = ParseHandName(value);
        if (!hand) throw bad();
        overrides.hand = *hand;
        return;
    }
    }
    overrides.given.push_back(&option);
}

void ApplyOverrides(const SettingsOverrides& overrides, TSaverSettings& settings,
                    bool previewMode) {
    const TSaverSettings& v = overrides.values;
    for (const OverrideOption* option : overrides.given) {
        switch (option->kind) {
        case OverrideKind::Range:
            settings.*option->number = v.*option->number;
            // A speed given here stands for the stored one, so a preview
            // writes faster in the same way.
            if (previewMode && option->number == &S::Speed) {
                settings.Speed = CheckedMul(settings.Speed, kPreviewSpeedFactor);
            }
            break;
        case OverrideKind::WidthFactor:
            settings.WidthFactor = v.WidthFactor;
            break;
        case OverrideKind::Switch:
            settings.*option->flag = v.*option->flag;
            break;
        case OverrideKind::Colour:
            settings.*option->colour = v.*option->colour;
            break;
        case OverrideKind::File:
        case OverrideKind::Pen:
        case OverrideKind::Hand:
            break;
        }
    }
}

void LoadRunSettings(RunContext& ctx) {
    LoadSaverSettings(ctx);
    ApplyOverrides(ctx.Overrides, ctx.Settings, ctx.PreviewMode);
    if (ctx.Overrides.pen) ctx.Pen = *ctx.Overrides.pen;
    if (ctx.Overrides.hand) ctx.Hand = *ctx.Overrides.hand;
}

} // namespace veska

// Writes the installed files that list the settings options: veska.xml, the
// page XScreenSaver's settings panel builds Veska's sliders and check boxes
// from, and the man page. Built and run at build time, so both offer exactly
// the options the binary takes, with the settings dialog's ranges and
// defaults.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "host/SettingsOverrides.h"
#include "settings/SaverSettings.h"
#include "settings/dialog/ParsControls.h"

namespace {

using namespace veska;

struct Words {
    const char* low;
    const char* high;
};

// The ends of each slider in words.
Words SliderWords(const std::string& name) {
    if (name == "pause") return {"Short", "Long"};
    if (name == "width-factor") return {"Narrow", "Wide"};
    if (name == "font-size") return {"Small", "Large"};
    return {"Slow", "Fast"};
}

std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}

std::string Control(const OverrideOption& option, const TSaverSettings& defaults) {
    const std::string name = option.name;
    const std::string value = OverrideValueText(option, defaults);
    const std::string arg = "--" + name;
    std::string line;
    switch (option.kind) {
    case OverrideKind::Range:
    case OverrideKind::WidthFactor: {
        std::string low, high;
        if (option.kind == OverrideKind::Range) {
            low = std::to_string(RangeOf(option.control).min);
            high = std::to_string(RangeOf(option.control).max);
        } else {
            TSaverSettings ends;
            ends.WidthFactor = kMinWidthFactor;
            low = OverrideValueText(option, ends);
            ends.WidthFactor = kMaxWidthFactor;
            high = OverrideValueText(option, ends);
        }
        const bool spin = option.kind == OverrideKind::Range &&
                          PlaceOf(option.control).kind == ControlKind::SpinEdit;
        const Words words = SliderWords(name);
        line = "<number" + Attribute("id", name) +
               Attribute("type", spin ? "spinbutton" : "slider") + Attribute("arg", arg + " %") +
               Attribute("_label", option.label);
        if (!spin)
            line += Attribute("_low-label", words.low) + Attribute("_high-label", words.high);
        line +=
            Attribute("low", low) + Attribute("high", high) + Attribute("default", value) + "/>";
        break;
    }
    case OverrideKind::Switch:
        // The box starts as the dialog's default; only a change is passed on.
        line =
            "<boolean" + Attribute("id", name) + Attribute("_label", option.label) +
            (value == "true" ? Attribute("arg-unset", "--no-" + name) : Attribute("arg-set", arg)) +
            "/>";
        break;
    case OverrideKind::Colour:
        line = "<string" + Attribute("id", name) + Attribute("_label", option.label) +
               Attribute("arg", arg + " %") + Attribute("default", value) + "/>";
        break;
    case OverrideKind::File:
        line = "<file" + Attribute("id", name) + Attribute("_label", option.label) +
               Attribute("arg", arg + " %") + "/>";
        break;
    case OverrideKind::Pen: {
        // The default pen passes nothing: the choice made in Veska's own
        // dialog then holds.
        const auto item = [&](PenKind pen, const char* label) {
            std::string o =
                "      <option" + Attribute("id", PenName(pen)) + Attribute("_label", label);
            if (pen != kDefaultPen) o += Attribute("arg-set", arg + " " + PenName(pen));
            return o + "/>\n";
        };
        const PenKind other = kDefaultPen == PenKind::Shaded ? PenKind::Even : PenKind::Shaded;
        line = "<select" + Attribute("id", name) + ">\n" +
               item(kDefaultPen, kDefaultPen == PenKind::Shaded ? "Shaded pen" : "Even pen") +
               item(other, other == PenKind::Shaded ? "Shaded pen" : "Even pen") + "    </select>";
        break;
    }
    case OverrideKind::Hand: {
        // Likewise: the default hand passes nothing.
        const auto item = [&](HandKind hand, const char* label) {
            std::string o =
                "      <option" + Attribute("id", HandName(hand)) + Attribute("_label", label);
            if (hand != kDefaultHand) o += Attribute("arg-set", arg + " " + HandName(hand));
            return o + "/>\n";
        };
        const auto label = [](HandKind hand) {
            return hand == HandKind::Natural ? "Natural hand" : "Classic hand";
        };
        const HandKind other =
            kDefaultHand == HandKind::Natural ? HandKind::Classic : HandKind::Natural;
        line = "<select" + Attribute("id", name) + ">\n" + item(kDefaultHand, label(kDefaultHand)) +
               item(other, label(other)) + "    </select>";
        break;
    }
    }
    return "    " + line + "\n";
}

std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// The man page's entry for the option.
std::string ManEntry(const OverrideOption& option) {
    const std::string name = Roff(std::string("--") + option.name);
    const std::string expects = OverrideExpects(option);
    const std::string takes = expects.substr(expects.find(" takes ") + 7);
    switch (option.kind) {
    case OverrideKind::Range:
        return ".TP\n.BI " + name + " \" N\"\n" + option.label + ", " +
               takes.substr(takes.find("from ") + 5) + ".\n";
    case OverrideKind::WidthFactor:
        return ".TP\n.BI " + name + " \" X\"\n" + option.label + ", " +
               takes.substr(takes.find("from ") + 5) + ".\n";
    case OverrideKind::Switch:
        return ".TP\n.BR " + name + " \", \" " + Roff(std::string("--no-") + option.name) + "\n" +
               option.label + ", or not.\n";
    case OverrideKind::Colour:
        return ".TP\n.BI " + name + " \" C\"\n" + option.label + ": " + Roff(takes) +
               ", such as olive.\n";
    case OverrideKind::File:
        return ".TP\n.BI " + name + " \" FILE\"\n" + option.label +
               ", read instead of the bundled one.\n";
    case OverrideKind::Pen:
        return ".TP\n.BI " + name + " \" PEN\"\nThe pen: " + PenName(PenKind::Shaded) +
               " swells on the strokes going down and thins to a hairline on the upstrokes, as "
               "a pointed pen does; " +
               PenName(PenKind::Even) + " writes one even line. The default is " +
               PenName(kDefaultPen) + ", or what the settings dialog stored.\n";
    case OverrideKind::Hand:
        return ".TP\n.BI " + name + " \" HAND\"\nThe hand: " + HandName(HandKind::Natural) +
               " joins the letters as the copybook does and varies their forms from word to "
               "word; " +
               HandName(HandKind::Classic) +
               " writes each letter in its one form, joined as the font's first version was. "
               "The default is " +
               HandName(kDefaultHand) +
               ", or what the settings dialog stored; --pixel-exact always writes " +
               HandName(HandKind::Classic) + ".\n";
    }
    return {};
}

std::string Replaced(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
        text.replace(at, key.size(), value);
    return text;
}

bool WriteFile(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::cerr << "veska-install-files: cannot write " << path << '\n';
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: veska-install-files OUT.xml MAN.in OUT.1 VERSION\n";
        return 2;
    }
    const TSaverSettings defaults = DialogDefaultSettings();
    std::string numbers, others, man;
    for (const OverrideOption& option : OverrideOptions()) {
        const bool number =
            option.kind == OverrideKind::Range || option.kind == OverrideKind::WidthFactor;
        (number ? numbers : others) += Control(option, defaults);
        man += ManEntry(option);
    }
    const std::string xml = R"(<?xml version="1.0" encoding="ISO-8859-1"?>

<screensaver name="veska" _label="Veska">

  <command arg="--root"/>

  <hgroup>
   <vgroup>
)" + numbers + R"(   </vgroup>
   <vgroup>
)" + others + R"(   </vgroup>
  </hgroup>

  <_description>
Writes poems by hand: on a page in the background colour a pen writes a poem
stroke by stroke with a handwriting font, optionally over a line picture,
then pauses and starts the next page.

What is left as it is here comes from Veska's own settings dialog
("veska /c"), where the poem collection is edited as well.
  </_description>
</screensaver>
)";
    std::ifstream in(argv[2], std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in) {
        std::cerr << "veska-install-files: cannot read " << argv[2] << '\n';
        return 1;
    }
    man.pop_back();
    const std::string manPage =
        Replaced(Replaced(page, "@VESKA_SETTINGS@", man), "@VESKA_VERSION@", argv[4]);
    return WriteFile(argv[1], xml) && WriteFile(argv[3], manPage) ? 0 : 1;
}

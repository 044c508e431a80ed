#include "host/InkmlFile.h"

#include <charconv>
#include <cmath>

#include "base/CodePage.h"

namespace veska {

std::string XmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Decimal(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    // No "-0.00".
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

namespace {

std::string Truth(const PageRecord& page, std::int32_t unit) {
    if (unit < 0 || static_cast<std::size_t>(unit) >= page.Units.size()) return "";
    const PathUnit& u = page.Units[static_cast<std::size_t>(unit)];
    if (u.Kind == UnitKind::Picture) return "picture";
    return XmlEscaped(Cp1251ToUtf8(u.Text));
}

} // namespace

std::string InkmlText(const PageRecord& page) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<ink xmlns=\"") + kInkmlNamespace + "\">\n";
    out += "  <definitions>\n"
           "    <context xml:id=\"screen\">\n"
           "      <traceFormat xml:id=\"pen\">\n"
           "        <channel name=\"X\" type=\"decimal\"/>\n"
           "        <channel name=\"Y\" type=\"decimal\"/>\n"
           "        <channel name=\"T\" type=\"decimal\" units=\"ms\"/>\n"
           "        <channel name=\"W\" type=\"decimal\"/>\n"
           "      </traceFormat>\n"
           "    </context>\n"
           "  </definitions>\n";
    out += "  <annotation type=\"page\">";
    out += std::to_string(page.Size.Width);
    out += "x";
    out += std::to_string(page.Size.Height);
    out += "</annotation>\n";
    std::size_t trace = 0;
    for (std::size_t i = 0; i < page.Strokes.size();) {
        // The strokes of one unit in a row make its group.
        const std::int32_t unit = page.Strokes[i].Unit;
        out += "  <traceGroup>\n    <annotation type=\"truth\">" + Truth(page, unit) +
               "</annotation>\n";
        for (; i < page.Strokes.size() && page.Strokes[i].Unit == unit; ++i) {
            out += "    <trace xml:id=\"t";
            out += std::to_string(trace++);
            out += "\" contextRef=\"#screen\">";
            const std::vector<PenSampleAt>& samples = page.Strokes[i].Samples;
            for (std::size_t k = 0; k < samples.size(); ++k) {
                const PenSampleAt& s = samples[k];
                if (k > 0) out += ", ";
                out += Decimal(s.X, 2) + " " + Decimal(s.Y, 2) + " " + Decimal(s.T, 2) + " " +
                       Decimal(s.W, 2);
            }
            out += "</trace>\n";
        }
        out += "  </traceGroup>\n";
    }
    out += "</ink>\n";
    return out;
}

} // namespace veska
